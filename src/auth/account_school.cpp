/*
 * Works out which school a local account belongs to and compares it with a given one. All of it
 * rests on schools_named, so an empty text never counts as a school.
 */
#include "auth/account_school.hpp"

#include <algorithm>

#include "auth/users_document.hpp"

namespace oak {

namespace {

// The schools the account names, empty texts left out (they name none).
std::vector<std::string> schools_named(const OfflineUser& user) {
  std::vector<std::string> schools;
  for (std::optional<std::string> named :
       {user.company_id, user.metadata_text("companyId"), user.metadata_text("pendingCompanyId")}) {
    if (named && !named->empty()) schools.push_back(*std::move(named));
  }
  return schools;
}

}  // namespace

std::optional<std::string> account_school(const OfflineUser& user) {
  const std::vector<std::string> schools = schools_named(user);
  if (schools.empty()) return std::nullopt;
  // All the names must agree: s1 and s1 give s1, while s1 and s2 give none.
  const bool one = std::all_of(schools.begin(), schools.end(), [&](const std::string& s) { return s == schools[0]; });
  return one ? std::optional(schools[0]) : std::nullopt;
}

bool holds_account_outside(const std::vector<OfflineUser>& accounts, std::string_view id, std::string_view school) {
  return std::any_of(accounts.begin(), accounts.end(), [&](const OfflineUser& account) {
    // An account without one clear school has no value here, which differs from any school, so it
    // counts as outside.
    return account.id == id && account_school(account) != school;
  });
}

bool is_other_school_account(const OfflineUser& user, std::string_view school) {
  // Unlike the check above, an account that names no school is not another school's; one whose
  // names disagree is.
  return !schools_named(user).empty() && account_school(user) != school;
}

std::optional<std::string> other_school_account_named(const std::vector<OfflineUser>& accounts,
                                                      std::string_view school, const json::value& users_document) {
  const std::optional<std::string_view> id = user_document_id(users_document);
  if (!id) return std::nullopt;
  for (const OfflineUser& account : accounts) {
    if (account.id == *id && is_other_school_account(account, school)) return account.id;
  }
  return std::nullopt;
}

}  // namespace oak
