// The member accounts a backup carries, and how a restore brings them in.
// An account is a school's when every school it names (its `companyId`, and
// the `companyId` or `pendingCompanyId` of its metadata) is that one school.
// A restore adds an account only to a school it restores, never one whose id,
// e-mail address or username is already taken on this device (sign-in finds
// an account by either, so a second one would take over or hide the first).
// Thread-safe: the accounts file is changed in one modify_offline_users.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "auth/offline_user.hpp"
#include "backup/restore_counts.hpp"
#include "base/result.hpp"
#include "core/app_state.hpp"
#include "json/json.hpp"
#include "auth/account_school.hpp"

namespace oak {

// The device's accounts of `org_id` as the accounts file holds them (their
// password hashes included). Fails with the accounts file's text.
Result<json::array> school_accounts(const AppState& app, std::string_view org_id);

// The accounts a backup carries, read one by one: an element that is not an
// account is left out here and counted as refused by the restore.
struct IncomingAccounts {
  std::vector<OfflineUser> accounts;
  std::uint64_t unreadable = 0;
};
IncomingAccounts read_incoming_accounts(const json::array& sealed_content);

// Why `account` cannot be added beside `present`, or none: its id, e-mail or
// username is taken (the e-mail also as another account's username, the
// username also as another account's e-mail).
std::optional<std::string> account_clash(const std::vector<OfflineUser>& present, const OfflineUser& account);

// Adds the accounts of the `schools` restored: an account whose id is
// already this device's account of the same school is skipped, one that
// clashes or names no restored school is refused. The accounts `first_ids`
// (the owners of the schools restored whole) go in before the others, so a
// member of one school never takes the e-mail address of a school's owner.
Result<RestoreCounts> restore_accounts(const AppState& app, const IncomingAccounts& incoming,
                                       const std::set<std::string, std::less<>>& schools,
                                       const std::set<std::string, std::less<>>& first_ids);

}  // namespace oak
