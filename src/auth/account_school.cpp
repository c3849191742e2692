#include "auth/account_school.hpp"

#include <algorithm>

#include "auth/users_document.hpp"

namespace oak {

std::optional<std::string> account_school(const OfflineUser& user) {
  std::optional<std::string> school;
  for (const std::optional<std::string>& named :
       {user.company_id, user.metadata_text("companyId"), user.metadata_text("pendingCompanyId")}) {
    if (!named) continue;
    if (school && *school != *named) return std::nullopt;
    school = named;
  }
  return school;
}

bool holds_account_outside(const std::vector<OfflineUser>& accounts, std::string_view id, std::string_view school) {
  return std::any_of(accounts.begin(), accounts.end(), [&](const OfflineUser& account) {
    return account.id == id && account_school(account) != school;
  });
}

bool is_other_school_account(const OfflineUser& user, std::string_view school) {
  const bool names_a_school =
      user.company_id || user.metadata_text("companyId") || user.metadata_text("pendingCompanyId");
  return names_a_school && account_school(user) != school;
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
