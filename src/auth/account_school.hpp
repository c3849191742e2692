// Which school a local account belongs to, as the account itself says: its
// `companyId`, and the `companyId` or (while it waits) `pendingCompanyId` of
// its metadata. That is the only proof a change or removal of an account
// takes; a users document is never proof, since a school may write one naming
// any id. Pure; thread-safe.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "auth/offline_user.hpp"
#include "json/json.hpp"

namespace oak {

// The one school the account names, or none (no school, or two); an empty
// text names none.
std::optional<std::string> account_school(const OfflineUser& user);

// One of `accounts` has `id` and is not `school`'s (it names another school,
// two, or none): an account `school` may not change or remove.
bool holds_account_outside(const std::vector<OfflineUser>& accounts, std::string_view id, std::string_view school);

// The account names a school, and it is not `school` alone: another school's
// account (or one split between two), never to be changed by `school`.
bool is_other_school_account(const OfflineUser& user, std::string_view school);

// The id of the account that the users document names (its `id`, else its
// `clerkId`) when that account is one of `accounts` and another school's than
// `school`: a document `school` may not hold.
std::optional<std::string> other_school_account_named(const std::vector<OfflineUser>& accounts,
                                                      std::string_view school, const json::value& users_document);

}  // namespace oak
