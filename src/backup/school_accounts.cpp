/*
 * Carries a school's accounts between this device's accounts file and the JSON array that a backup
 * seals. On the way out, the file's accounts are filtered by school. On the way in, the elements
 * are parsed first and merged later, and the merge decides and adds inside one change of the
 * accounts file. The clash check is shared with the planning of schools, which uses it to see
 * whether an owner's account can come.
 */
#include "backup/school_accounts.hpp"

#include "auth/offline_users_file.hpp"
#include "platform/text.hpp"

namespace oak {

Result<json::array> school_accounts(const AppState& app, std::string_view org_id) {
  OAK_ASSIGN_OR_RETURN(std::vector<OfflineUser> users, load_offline_users(app.secrets_dir()));
  json::array accounts;
  for (const OfflineUser& user : users) {
    // An account that names no single school yields none, which never equals `org_id`, so it goes
    // into no backup.
    if (account_school(user) == org_id) accounts.push_back(offline_user_to_json(user));
  }
  return accounts;
}

IncomingAccounts read_incoming_accounts(const json::array& sealed_content) {
  IncomingAccounts incoming;
  for (const json::value& element : sealed_content) {
    auto account = offline_user_from_json(element);
    if (account) {
      incoming.accounts.push_back(*std::move(account));
    } else {
      ++incoming.unreadable;
    }
  }
  return incoming;
}

std::optional<std::string> account_clash(const std::vector<OfflineUser>& present, const OfflineUser& account) {
  for (const OfflineUser& user : present) {
    if (user.id == account.id) return "an account with its id is already on this device";
  }
  if (find_offline_user(present, account.email) != nullptr) {
    return account.email + " is already an account on this device";
  }
  if (account.username) {
    // Sign-in finds an identifier as an e-mail first: a username that is
    // another account's e-mail could never sign its own account in.
    if (find_offline_user(present, *account.username) != nullptr) {
      return "the username " + *account.username + " is already an account on this device";
    }
    // Usernames are compared in lower case, so "Ada" is refused beside "ada".
    const std::string username = lower_unicode(*account.username);
    for (const OfflineUser& user : present) {
      if (user.username && lower_unicode(*user.username) == username) {
        return "the username " + *account.username + " is already taken on this device";
      }
    }
  }
  return std::nullopt;
}

Result<RestoreCounts> restore_accounts(const AppState& app, const IncomingAccounts& incoming,
                                       const std::set<std::string, std::less<>>& schools,
                                       const std::set<std::string, std::less<>>& first_ids) {
  RestoreCounts counts;
  OAK_TRY(modify_offline_users(app.secrets_dir(), [&](std::vector<OfflineUser>& users) -> Status {
    // Starting from the unreadable elements makes the three counts add up to the elements of the
    // backup: with five elements, one unreadable, `refused` starts at 1 and the other four raise
    // one count each.
    counts = RestoreCounts{.refused = incoming.unreadable};
    auto take = [&](const OfflineUser& account) {
      const auto school = account_school(account);
      if (!school || !schools.contains(*school)) {
        ++counts.refused;
        return;
      }
      // This must come before the clash check, which would report the same id as taken: restoring
      // a backup twice would then count its accounts as refused instead of skipped.
      for (const OfflineUser& user : users) {
        if (user.id == account.id && account_school(user) == school) {
          ++counts.skipped;
          return;
        }
      }
      if (account_clash(users, account)) {
        ++counts.refused;
        return;
      }
      // Later accounts are checked against this one too, so two accounts of the same backup cannot
      // both bring in one e-mail address.
      users.push_back(account);
      ++counts.added;
    };
    for (const OfflineUser& account : incoming.accounts) {
      if (first_ids.contains(account.id)) take(account);
    }
    for (const OfflineUser& account : incoming.accounts) {
      if (!first_ids.contains(account.id)) take(account);
    }
    return {};
  }));
  return counts;
}

}  // namespace oak
