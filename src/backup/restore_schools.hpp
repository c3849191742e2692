// Which of a backup's schools a restore brings in, and how. The backup's
// schools are the records of its `orgs` file, and the school of the owner
// who restores, when one does:
//   merged   the restoring owner's own school: the twin rule, every record
//            already there kept and skipped;
//   whole    a school this device holds none of: brought back whole, with its
//            members' accounts, so they sign in here as before; only when its
//            owner's account comes too;
//   claimed  a school of a backup that carries no accounts (one an earlier
//            release made) that this device holds none of, whose owner's
//            e-mail is the restoring owner's: that owner, just signed up
//            here, takes it over by its id and name in the backup in place of
//            the empty school the sign-up made; its other members are to join
//            again;
//   refused  another school already on this device (only its owner may
//            restore into it), one whose owner's account cannot come, or one
//            whose id holds a blank or a control character. The reason says
//            how to restore it.
// Thread-safe: pure functions.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "auth/offline_user.hpp"
#include "backup/school_accounts.hpp"
#include "json/json.hpp"

namespace oak {

enum class SchoolRestore { merged, whole, claimed, refused };

struct BackupSchool {
  std::string id;
  std::string name;
  SchoolRestore restore = SchoolRestore::refused;
  std::string reason;                        // why it is refused
  std::optional<std::string> owner_account;  // a whole school's owner; a claimed one's in the backup
  std::optional<std::string> owner_email;    // as the backup's records name it
  std::vector<std::string> members;          // a claimed school's other members, by e-mail
};

struct SchoolPlanInput {
  // The value of the backup's `orgs` file (an array, one record, or null).
  const json::value* orgs_file = nullptr;
  // The school of the owner who restores, its name and the owner's e-mail,
  // when one does; whether that school holds nothing but what the owner's
  // sign-up made.
  std::optional<std::string> owner_school;
  std::string owner_school_name;
  std::string owner_email;
  bool owner_school_is_new = false;
  // The value of the backup's `users` file, and whether the backup carries
  // sealed accounts.
  const json::value* users_file = nullptr;
  bool carries_accounts = true;
  // The schools and accounts on this device.
  std::set<std::string, std::less<>> device_schools;
  std::vector<OfflineUser> device_accounts;
  const IncomingAccounts* incoming = nullptr;
};

// The backup's schools in the order the file names them (their ids read as
// incoming ids), the restoring owner's first; at most one is claimed, and
// then the restoring owner's school is left out.
std::vector<BackupSchool> plan_school_restores(const SchoolPlanInput& input);

// {id, name, restored: "merged" | "whole" | "claimed" | "refused", reason
// (refused only), mustJoinAgain (claimed only: the members' e-mails)}.
json::object school_restore_json(const BackupSchool& school);

}  // namespace oak
