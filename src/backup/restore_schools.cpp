#include "backup/restore_schools.hpp"

#include "auth/users_document.hpp"
#include "json/json_members.hpp"
#include "platform/text.hpp"
#include "store/collection_names.hpp"
#include "sync/engine/id_holders.hpp"
#include "sync/engine/incoming_ids.hpp"

namespace oak {
namespace {

// The records a file value holds: an array's elements, or one record.
std::vector<const json::value*> records_of(const json::value* file) {
  std::vector<const json::value*> records;
  if (file != nullptr && file->is_array()) {
    for (const json::value& record : file->get_array()) records.push_back(&record);
  } else if (file != nullptr && !file->is_null()) {
    records.push_back(file);
  }
  return records;
}

std::optional<std::string> lowered_email(const json::value& record) {
  auto email = text_member(record, "email");
  if (!email || is_blank(*email)) return std::nullopt;
  return lower_unicode(trimmed(*email));
}

// The backup's `orgs` records that name a school, in file order, once each,
// with the e-mails of its owner (its users document, else the school's own
// `email`) and of its other members.
std::vector<BackupSchool> schools_in_file(const json::value* orgs_file, const json::value* users_file) {
  std::vector<BackupSchool> schools;
  std::set<std::string, std::less<>> seen;
  for (const json::value* record : records_of(orgs_file)) {
    auto id = document_school(kOrgs, *record);
    if (!id || !seen.insert(*id).second) continue;
    BackupSchool school;
    school.id = *id;
    school.name = text_member_or(*record, "name");
    if (auto owner = text_member(*record, "ownerId")) school.owner_account = std::string(*owner);
    school.owner_email = lowered_email(*record);
    schools.push_back(std::move(school));
  }
  for (const json::value* user : records_of(users_file)) {
    const auto school_id = document_school(kUsers, *user);
    auto email = lowered_email(*user);
    if (!school_id || !email) continue;
    for (BackupSchool& school : schools) {
      if (school.id != *school_id) continue;
      if (school.owner_account && user_document_id(*user) == *school.owner_account) {
        school.owner_email = std::move(email);
      } else {
        school.members.push_back(*std::move(email));
      }
      break;
    }
  }
  return schools;
}

// Why a school of a backup without accounts cannot come, and how it can.
std::string unclaimed_reason(const BackupSchool& school, const SchoolPlanInput& input) {
  const std::string owner = school.owner_email ? " (" + *school.owner_email + ")" : std::string();
  if (input.owner_school && school.owner_email == input.owner_email) {
    return "it can be claimed only in place of a school that holds nothing yet: on a device where its owner" + owner +
           " has just signed up, restore it again";
  }
  return "the backup was made by an earlier release and holds no accounts: sign up on this device with the e-mail "
         "of its owner" + owner + ", then restore it again to claim the school";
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
  bool claimed = false;
  for (BackupSchool school : schools_in_file(input.orgs_file, input.users_file)) {
    if (input.owner_school && school.id == *input.owner_school) {
      if (planned.front().name.empty()) planned.front().name = school.name;
      continue;
    }
    school.restore = SchoolRestore::refused;
    if (!usable_school_id(school.id)) {
      school.reason = "its id holds a blank or a control character, which no school's id may";
    } else if (input.device_schools.contains(school.id)) {
      school.reason = "this school is already on this device: only its owner, signed in, restores into it";
    } else if (!input.carries_accounts) {
      if (!claimed && input.owner_school && input.owner_school_is_new && school.owner_email == input.owner_email) {
        school.restore = SchoolRestore::claimed;
        claimed = true;
      } else {
        school.reason = unclaimed_reason(school, input);
      }
    } else if (const OfflineUser* owner = input.incoming ? owner_of(school, *input.incoming) : nullptr; !owner) {
      school.reason = "the backup holds no account of its owner: its owner makes a new backup of it";
    } else if (auto clash = account_clash(accounts, *owner)) {
      school.reason = "its owner's account cannot come: " + *clash +
                      "; restore it before anyone signs up, on a device that holds no such account";
    } else {
      school.restore = SchoolRestore::whole;
      school.owner_account = owner->id;
      accounts.push_back(*owner);
    }
    if (school.restore == SchoolRestore::refused) school.owner_account.reset();
    if (school.restore != SchoolRestore::claimed) school.members.clear();
    planned.push_back(std::move(school));
  }
  // The claimed school takes the place of the one the owner's sign-up made.
  if (claimed) planned.erase(planned.begin());
  return planned;
}

json::object school_restore_json(const BackupSchool& school) {
  static constexpr std::string_view kWords[] = {"merged", "whole", "claimed", "refused"};
  json::object out{{"id", school.id}, {"name", school.name}, {"restored", kWords[static_cast<int>(school.restore)]}};
  if (school.restore == SchoolRestore::refused) out["reason"] = school.reason;
  if (school.restore == SchoolRestore::claimed) {
    json::array members;
    for (const std::string& email : school.members) members.emplace_back(email);
    out["mustJoinAgain"] = std::move(members);
  }
  return out;
}

}  // namespace oak
