// The restore half of server_backup.hpp.
#include <map>
#include <set>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "auth/offline_users_file.hpp"
#include "auth/users_document.hpp"
#include "backup/restore_counts.hpp"
#include "backup/restore_schools.hpp"
#include "backup/school_claim.hpp"
#include "backup/school_accounts.hpp"
#include "backup/sealed_accounts.hpp"
#include "backup/server_backup.hpp"
#include "core/school_membership.hpp"
#include "store/collection_store.hpp"
#include "store/store_folder.hpp"
#include "store/synced_collections.hpp"
#include "json/json_members.hpp"
#include "json/json_writer.hpp"
#include "platform/text.hpp"
#include "store/collection_names.hpp"
#include "sync/engine/device_own_id.hpp"
#include "sync/engine/document_merge.hpp"
#include "sync/engine/id_holders.hpp"
#include "sync/engine/incoming_ids.hpp"
#include "sync/engine/natural_splits.hpp"
#include "sync/engine/sync_log.hpp"
#include "sync/queue/sync_queue.hpp"
#include "upgrade/arrived_records.hpp"

namespace oak {
namespace {

using SchoolSet = std::set<std::string, std::less<>>;

// One member of the payload's `files`: its records, and the collection whose
// file it names (none for a name that is no file of the store's folder).
struct IncomingFile {
  std::string name;
  std::optional<std::string> collection;
  std::vector<const json::value*> records;
};

std::vector<IncomingFile> incoming_files(const json::object& files) {
  std::vector<IncomingFile> incoming;
  for (const auto& member : files) {
    IncomingFile file{std::string(member.key()), std::nullopt, {}};
    // Only files that lie directly in the store's folder are written.
    if (file.name.ends_with(".json") && file.name.find_first_of("\\/:") == std::string::npos) {
      file.collection = collection_of_file_name(file.name);
    }
    const json::value& value = member.value();
    if (value.is_array()) {
      for (const json::value& record : value.get_array()) file.records.push_back(&record);
    } else if (!value.is_null()) {
      file.records.push_back(&value);
    }
    // A name the restore cannot write and that holds no record leaves no trace.
    if (file.collection || !file.records.empty()) incoming.push_back(std::move(file));
  }
  return incoming;
}

// A record without an id text is the same record as another when their
// identity texts, or without one their compact texts, are equal.
std::string identity_or_text(const json::value& record) {
  if (auto identity = record_identity_key(record)) return "i" + *identity;
  return "t" + to_compact_json(record);
}

// A record passed over because a record of another school, or of the whole
// device, holds its id: named in its school's synchronisation log.
struct Refusal {
  std::string school;
  std::string collection;
  json::value id;
  std::string_view reason;
};

// The ids the restore added, by school and collection.
using Revived = std::map<std::pair<std::string, std::string>, std::vector<std::string>>;

// What the restore brings in, and what it does to a record on the way.
struct IncomingRules {
  SchoolSet schools;                      // the schools it restores
  std::string device_id;                  // settings keep this device's id
  const BackupSchool* claimed = nullptr;  // the school the restoring owner claims
  std::string claimant;                   // that owner's account
  // The ids of the accounts on this device, when the backup carries none.
  std::optional<std::set<std::string, std::less<>>> device_accounts;
  // The accounts on this device and those the backup carries: a users
  // document naming one of another school is refused.
  std::vector<OfflineUser> known_accounts;
};

constexpr std::string_view kOtherSchoolsAccount = "it names an account of another school";

// A users document of a backup without accounts comes in only for an
// account this device holds: the members of its schools join again, and a
// claimed school's owner is the account that claimed it.
bool without_account(const IncomingRules& rules, std::string_view collection, const json::value& record) {
  if (!rules.device_accounts || collection != kUsers) return false;
  const auto id = user_document_id(record);
  return !id || !rules.device_accounts->contains(*id);
}

Result<RestoreCounts> restore_file(const std::filesystem::path& db_dir, const IncomingFile& file,
                                   const IncomingRules& rules, Revived& revived, std::vector<Refusal>& refusals) {
  RestoreCounts counts;
  if (!file.collection) {
    counts.refused = file.records.size();
    return counts;
  }
  const std::string& collection = *file.collection;
  Revived added_here;
  std::vector<Refusal> refused_here;
  OAK_TRY(modify_collection(db_dir, collection, [&](json::array& records) -> Result<WriteBack> {
    counts = {};
    added_here.clear();
    refused_here.clear();
    IdHolders holders(collection, records);
    std::map<std::string, std::set<std::string>, std::less<>> identities;  // by school
    for (const json::value& record : records) {
      if (auto school = document_school(collection, record)) identities[*school].insert(identity_or_text(record));
    }
    for (const json::value* incoming : file.records) {
      json::value record(*incoming, json::storage_ptr());
      canonicalise_record_ids(record);
      const auto school = document_school(collection, record);
      if (!school || !rules.schools.contains(*school)) {
        ++counts.refused;
        continue;
      }
      if (without_account(rules, collection, record)) {
        ++counts.refused;
        continue;
      }
      if (std::optional<std::string_view> names_nothing = take_own_natural_id(collection, record).refusal) {
        refused_here.push_back({*school, collection, document_sync_id(record).value_or(json::value(nullptr)), *names_nothing});
        ++counts.refused;
        continue;
      }
      const auto id = document_sync_id(record);
      if (collection == kUsers && other_school_account_named(rules.known_accounts, *school, record)) {
        refused_here.push_back({*school, collection, id ? *id : json::value(nullptr), kOtherSchoolsAccount});
        ++counts.refused;
        continue;
      }
      if (id && holders.own(*school, *id)) {
        ++counts.skipped;
        continue;
      }
      if (auto held = id ? holders.refusal(*school, *id) : std::nullopt) {
        refused_here.push_back({*school, collection, *id, *held});
        ++counts.refused;
        continue;
      }
      if (!identities[*school].insert(identity_or_text(record)).second) {
        ++counts.skipped;
        continue;
      }
      drop_foreign_company_id(record.get_object(), *school);
      if (collection == kDatabaseSettings) keep_device_id(record, rules.device_id);
      if (rules.claimed != nullptr && collection == kOrgs && *school == rules.claimed->id) {
        record.get_object()["ownerId"] = rules.claimant;
      }
      if (id) holders.add(*school, *id, records.size());
      // Named as the queue names it: a users document by its `id`.
      if (auto text = id ? id_value(*id) : std::nullopt) added_here[{*school, collection}].push_back(*std::move(text));
      records.push_back(std::move(record));
      ++counts.added;
    }
    return counts.added > 0 ? WriteBack::yes : WriteBack::no;
  }));
  for (auto& [key, ids] : added_here) {
    auto& all = revived[key];
    all.insert(all.end(), ids.begin(), ids.end());
  }
  refusals.insert(refusals.end(), refused_here.begin(), refused_here.end());
  return counts;
}

// The schools on this device, and the name of `owner_school` among them.
struct DeviceSchools {
  SchoolSet ids;
  std::string owner_school_name;
};

Result<DeviceSchools> device_schools(const std::filesystem::path& db_dir, const std::optional<std::string>& owner_school) {
  OAK_ASSIGN_OR_RETURN(json::array orgs, load_collection(db_dir, kOrgs));
  DeviceSchools schools;
  for (const json::value& org : orgs) {
    auto id = id_member(org, "_id");
    if (!id) continue;
    if (owner_school && *id == *owner_school && schools.owner_school_name.empty()) {
      schools.owner_school_name = text_member_or(org, "name");
    }
    schools.ids.insert(*std::move(id));
  }
  return schools;
}

// The backup's last sign-in record, written only for an owner signed in and
// where none exists. Restored signed out it would become the device's own,
// and a later backup of another school would carry it.
Result<json::object> restore_secret_record(const AppState& app, const json::object& payload, bool signed_in) {
  json::object secrets{{"applied", false}, {"skipped", false}};
  const json::value* incoming = payload.if_contains("secrets");
  if (!signed_in || incoming == nullptr || !incoming->is_object()) return secrets;
  const std::filesystem::path target = app.secrets_dir() / kLoginDetailsFile;
  std::error_code error;
  if (std::filesystem::exists(target, error)) return json::object{{"applied", false}, {"skipped", true}};
  OAK_TRY(replace_secret_file(target, to_pretty_json(*incoming)));
  return json::object{{"applied", true}, {"skipped", false}};
}

// The records refused for an id held here, named as the log would name
// them: a failed restore writes no log.
std::string named_refusals(const std::vector<Refusal>& refusals) {
  constexpr std::size_t kNamed = 5;
  std::string text;
  for (std::size_t i = 0; i < refusals.size() && i < kNamed; ++i) {
    const Refusal& refusal = refusals[i];
    text += (i == 0 ? " " : "; ") + refusal.collection + " " + id_value(refusal.id).value_or(to_compact_json(refusal.id)) +
            " (" + std::string(refusal.reason) + ")";
  }
  if (refusals.size() > kNamed) text += "; and " + std::to_string(refusals.size() - kNamed) + " more";
  return text.empty() ? text : " Refused:" + text + ".";
}

// "Nothing was restored." and why: each refused school with its reason, the
// records refused for their ids, and the records already here.
std::string nothing_restored(const std::vector<BackupSchool>& planned, const std::vector<Refusal>& refusals,
                             const RestoreCounts& totals) {
  std::string why;
  for (const BackupSchool& school : planned) {
    if (school.restore != SchoolRestore::refused) continue;
    why += " " + (school.name.empty() ? school.id : school.name) + ": " + school.reason + ".";
  }
  why += named_refusals(refusals);
  if (totals.skipped > 0) {
    why += " " + std::to_string(totals.skipped) + " record(s) of the backup are already on this device, kept as they are.";
  }
  if (why.empty()) why = " The backup holds no record of a school this restore may bring in.";
  return "Nothing was restored." + why;
}

}  // namespace

Result<json::object> restore_server_backup(const AppState& app, const std::optional<RestoringOwner>& owner,
                                           const json::value& payload, std::optional<std::string_view> passphrase) {
  const json::value* files_value = payload.is_object() ? payload.get_object().if_contains("files") : nullptr;
  if (files_value == nullptr || !files_value->is_object()) return fail("Invalid server backup payload");
  const json::object& backup = payload.get_object();
  const json::object& backup_files = files_value->get_object();
  const std::filesystem::path db_dir = app.db_dir();
  const std::optional<std::string> owner_school = owner ? std::optional(owner->school) : std::nullopt;

  // First every check, then the writes.
  IncomingAccounts incoming_accounts;
  const json::value* sealed = backup.if_contains("accounts");
  const bool carries_accounts = sealed != nullptr && !sealed->is_null();
  if (carries_accounts) {
    OAK_ASSIGN_OR_RETURN(json::array content, open_accounts(*sealed, passphrase.value_or("")));
    incoming_accounts = read_incoming_accounts(content);
  }
  const std::vector<IncomingFile> files = incoming_files(backup_files);
  OAK_TRY(ensure_store_folder(db_dir));
  for (const IncomingFile& file : files) {
    if (file.collection) OAK_TRY(load_collection(db_dir, *file.collection));
  }
  OAK_ASSIGN_OR_RETURN(DeviceSchools on_device, device_schools(db_dir, owner_school));
  OAK_ASSIGN_OR_RETURN(std::vector<OfflineUser> device_accounts, load_offline_users(app.secrets_dir()));
  bool owner_school_is_new = false;
  if (owner && !carries_accounts) {
    OAK_ASSIGN_OR_RETURN(owner_school_is_new, holds_only_its_sign_up(db_dir, owner->school));
  }

  IncomingRules rules;
  OAK_ASSIGN_OR_RETURN(rules.device_id, device_own_id(db_dir));
  if (!carries_accounts) {
    rules.device_accounts.emplace();
    for (const OfflineUser& account : device_accounts) rules.device_accounts->insert(account.id);
  }
  rules.known_accounts = device_accounts;
  rules.known_accounts.insert(rules.known_accounts.end(), incoming_accounts.accounts.begin(),
                              incoming_accounts.accounts.end());
  const std::vector<BackupSchool> planned = plan_school_restores({
      .orgs_file = backup_files.if_contains(local_collection_file_name(kOrgs)),
      .owner_school = owner_school,
      .owner_school_name = on_device.owner_school_name,
      .owner_email = owner ? lower_unicode(trimmed(owner->account.email)) : std::string(),
      .owner_school_is_new = owner_school_is_new,
      .users_file = backup_files.if_contains(local_collection_file_name(kUsers)),
      .carries_accounts = carries_accounts,
      .device_schools = on_device.ids,
      .device_accounts = std::move(device_accounts),
      .incoming = &incoming_accounts,
  });
  SchoolSet first_accounts;
  SchoolSet merged;  // restored into a school already here: what it adds comes back for good
  json::array school_answers;
  for (const BackupSchool& school : planned) {
    school_answers.push_back(school_restore_json(school));
    if (school.restore == SchoolRestore::refused) continue;
    rules.schools.insert(school.id);
    if (school.restore == SchoolRestore::merged) merged.insert(school.id);
    if (school.restore == SchoolRestore::claimed) {
      rules.claimed = &school;
      // The owner keeps the account id the school's records know them by
      // (unless an account here holds it), so every device of the school
      // holds one owner record.
      const bool known_id = school.owner_account && !rules.device_accounts->contains(*school.owner_account);
      rules.claimant = known_id ? *school.owner_account : owner->account.id;
    } else if (school.owner_account) {
      first_accounts.insert(*school.owner_account);
    }
  }

  json::object file_totals;
  RestoreCounts totals;
  Revived revived;
  std::vector<Refusal> refusals;
  for (const IncomingFile& file : files) {
    OAK_ASSIGN_OR_RETURN(RestoreCounts counts, restore_file(db_dir, file, rules, revived, refusals));
    file_totals[file.name] = counts.to_json();
    totals += counts;
  }
  RestoreCounts accounts;
  if (!incoming_accounts.accounts.empty() || incoming_accounts.unreadable > 0) {
    OAK_ASSIGN_OR_RETURN(accounts, restore_accounts(app, incoming_accounts, rules.schools, first_accounts));
  }
  if (totals.added == 0 && accounts.added == 0) return fail(nothing_restored(planned, refusals, totals));
  if (rules.claimed != nullptr) {
    OAK_TRY(move_owner_to_claimed_school(app, owner->account, rules.claimant, owner->school, *rules.claimed));
  }
  for (const Refusal& refusal : refusals) {
    log_skipped_document(db_dir, refusal.school, "restore", refusal.collection, refusal.id, refusal.reason);
  }
  // A device set up from a backup (a school restored whole or claimed) brings
  // back none of the school's deletes made since: its records are copies
  // until the next run, which removes those the school deleted.
  // They are named in the answer before any run withdraws their deletes,
  // and so, for a school that does not sync, what it brings back that the
  // school does not hold now (a record deleted since the backup included).
  json::object revived_answer;
  for (const auto& [key, ids] : revived) {
    if (!merged.contains(key.first) || !is_synced_collection(key.second)) continue;
    OAK_TRY(record_revivals(db_dir, key.first, key.second, ids));  // none for a school that does not sync
    json::array& named = revived_answer[key.second].emplace_array();
    for (const std::string& id : ids) named.push_back(json::value(id));
  }
  // A restored copy of one thing of a school under another id is one record with it again.
  for (const auto& [key, ids] : revived) OAK_TRY(merge_stored_splits(db_dir, key.second, key.first, {}));
  // The records it brought may move any pupil's money or charges, and an
  // earlier release's records get the upgrade's reading: each school it
  // restored has them upgraded and its invoices written again.
  for (const std::string& school : rules.schools) {
    ArrivedIds arrived;
    for (const auto& [key, ids] : revived) {
      if (key.first == school) arrived[key.second].insert(ids.begin(), ids.end());
    }
    OAK_TRY(upgrade_arrived_records(app, school, arrived));
  }
  OAK_ASSIGN_OR_RETURN(json::object secrets, restore_secret_record(app, backup, owner.has_value()));
  return json::object{{"files", std::move(file_totals)},
                      {"accounts", accounts.to_json()},
                      {"schools", std::move(school_answers)},
                      {"secrets", std::move(secrets)},
                      {"totals", totals.to_json()},
                      {"revived", std::move(revived_answer)}};
}

Result<json::object> preview_server_backup_restore(const AppState& app, const std::optional<RestoringOwner>& owner,
                                                   const json::value& payload,
                                                   std::optional<std::string_view> passphrase) {
  // The restore runs as one change that is then undone: the preview is
  // the restore's own answer, never a second reckoning of it.
  std::optional<Result<json::object>> restored;
  const Status undone = change_together(app.db_dir(), [&]() -> Status {
    restored.emplace(restore_server_backup(app, owner, payload, passphrase));
    return fail("a preview keeps nothing");
  });
  if (!restored) return fail(undone.error());
  OAK_ASSIGN_OR_RETURN(json::object answer, std::move(*restored));
  answer["preview"] = true;
  return answer;
}

}  // namespace oak
