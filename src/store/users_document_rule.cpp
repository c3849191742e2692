/*
 * Keeps one replaceable function pointer and asks it for a test, passing the secrets folder
 * derived from `db_dir`.
 */
#include "store/users_document_rule.hpp"

#include <atomic>

#include "store/commit_record.hpp"

namespace oak {
namespace {

std::atomic<OtherSchoolAccountRule> installed_rule{nullptr};

}  // namespace

void set_other_school_account_rule(OtherSchoolAccountRule rule) { installed_rule.store(rule); }

Result<OtherSchoolAccountTest> other_school_account_test(const std::filesystem::path& db_dir,
                                                         std::string_view school) {
  const OtherSchoolAccountRule rule = installed_rule.load();
  // With no rule set, the test answers "no account" for every document, so it gives no reason to
  // refuse one.
  if (rule == nullptr) return OtherSchoolAccountTest([](const json::value&) { return std::optional<std::string>(); });
  return rule(secrets_folder_of(db_dir), school);
}

}  // namespace oak
