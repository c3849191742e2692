#include "backup/restore_schools.hpp"

#include "json/json_members.hpp"

namespace oak {
namespace {

// The backup's `orgs` records that name a school, in file order, once each.
std::vector<BackupSchool> schools_in_file(const json::value* orgs_file) {
  std::vector<const json::value*> records;
  if (orgs_file != nullptr && orgs_file->is_array()) {
    for (const json::value& record : orgs_file->get_array()) records.push_back(&record);
  } else if (orgs_file != nullptr && !orgs_file->is_null()) {
    records.push_back(orgs_file);
  }
  std::vector<BackupSchool> schools;
  std::set<std::string, std::less<>> seen;
  for (const json::value* record : records) {
    auto id = id_member(*record, "_id");
    if (!id || !seen.insert(*id).second) continue;
    BackupSchool school;
    school.id = *id;
    school.name = text_member_or(*record, "name");
    if (auto owner = text_member(*record, "ownerId")) school.owner_account = std::string(*owner);
    schools.push_back(std::move(school));
  }
  return schools;
}

// The owner's account of `school` among the incoming ones: the account its
// record names as owner, else the first of its accounts whose role is "owner".
const OfflineUser* owner_of(const BackupSchool& school, const IncomingAccounts& incoming) {
  const OfflineUser* by_role = nullptr;
  for (const OfflineUser& account : incoming.accounts) {
    if (account_school(account) != school.id) continue;
    if (school.owner_account && account.id == *school.owner_account) return &account;
    if (by_role == nullptr && account.metadata_text("role") == "owner") by_role = &account;
  }
  return school.owner_account ? nullptr : by_role;
}

}  // namespace

std::vector<BackupSchool> plan_school_restores(const SchoolPlanInput& input) {
  std::vector<BackupSchool> planned;
  if (input.owner_school) {
    planned.push_back({*input.owner_school, input.owner_school_name, SchoolRestore::merged, {}, std::nullopt});
  }
  // The owners admitted so far, as if already added: two schools' owners
  // never share an e-mail address either.
  std::vector<OfflineUser> accounts = input.device_accounts;
  for (BackupSchool school : schools_in_file(input.orgs_file)) {
    if (input.owner_school && school.id == *input.owner_school) {
      if (planned.front().name.empty()) planned.front().name = school.name;
      continue;
    }
    school.restore = SchoolRestore::refused;
    if (input.device_schools.contains(school.id)) {
      school.reason = "this school is already on this device: only its owner, signed in, restores into it";
    } else if (const OfflineUser* owner = input.incoming ? owner_of(school, *input.incoming) : nullptr; !owner) {
      school.reason = "the backup holds no account of its owner";
    } else if (auto clash = account_clash(accounts, *owner)) {
      school.reason = "its owner's account cannot come: " + *clash;
    } else {
      school.restore = SchoolRestore::whole;
      school.owner_account = owner->id;
      accounts.push_back(*owner);
    }
    if (school.restore == SchoolRestore::refused) school.owner_account.reset();
    planned.push_back(std::move(school));
  }
  return planned;
}

json::object school_restore_json(const BackupSchool& school) {
  static constexpr std::string_view kWords[] = {"merged", "whole", "refused"};
  json::object out{{"id", school.id}, {"name", school.name}, {"restored", kWords[static_cast<int>(school.restore)]}};
  if (school.restore == SchoolRestore::refused) out["reason"] = school.reason;
  return out;
}

}  // namespace oak
