// Which of a backup's schools a restore brings in, and how. The backup's
// schools are the records of its `orgs` file, and the school of the owner
// who restores, when one does:
//   merged   the restoring owner's own school: the twin rule, every record
//            already there kept and skipped;
//   whole    a school this device holds none of: brought back whole, with its
//            members' accounts, so they sign in here as before; only when its
//            owner's account comes too;
//   refused  another school already on this device (only its owner may
//            restore into it), or one whose owner's account cannot come.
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

enum class SchoolRestore { merged, whole, refused };

struct BackupSchool {
  std::string id;
  std::string name;
  SchoolRestore restore = SchoolRestore::refused;
  std::string reason;                        // why it is refused
  std::optional<std::string> owner_account;  // a whole school's owner
};

struct SchoolPlanInput {
  // The value of the backup's `orgs` file (an array, one record, or null).
  const json::value* orgs_file = nullptr;
  // The school of the owner who restores, and its name, when one does.
  std::optional<std::string> owner_school;
  std::string owner_school_name;
  // The schools and accounts on this device.
  std::set<std::string, std::less<>> device_schools;
  std::vector<OfflineUser> device_accounts;
  const IncomingAccounts* incoming = nullptr;
};

// The backup's schools in the order the file names them, the restoring
// owner's first.
std::vector<BackupSchool> plan_school_restores(const SchoolPlanInput& input);

// {id, name, restored: "merged" | "whole" | "refused", reason (refused only)}.
json::object school_restore_json(const BackupSchool& school);

}  // namespace oak
