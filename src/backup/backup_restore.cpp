// The restore half of server_backup.hpp.
#include <map>
#include <set>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "auth/offline_users_file.hpp"
#include "backup/restore_counts.hpp"
#include "backup/restore_schools.hpp"
#include "backup/school_accounts.hpp"
#include "backup/sealed_accounts.hpp"
#include "backup/server_backup.hpp"
#include "core/school_membership.hpp"
#include "store/collection_store.hpp"
#include "store/store_folder.hpp"
#include "json/json_members.hpp"
#include "json/json_writer.hpp"
#include "sync/engine/document_merge.hpp"
#include "sync/engine/id_holders.hpp"
#include "sync/engine/sync_log.hpp"
#include "sync/queue/sync_queue.hpp"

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

Result<RestoreCounts> restore_file(const std::filesystem::path& db_dir, const IncomingFile& file, const SchoolSet& schools,
                            Revived& revived, std::vector<Refusal>& refusals) {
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
      const auto school = document_school(collection, *incoming);
      if (!school || !schools.contains(*school)) {
        ++counts.refused;
        continue;
      }
      const auto id = document_sync_id(*incoming);
      if (id && holders.own(*school, *id)) {
        ++counts.skipped;
        continue;
      }
      if (auto held = id ? holders.refusal(*school, *id) : std::nullopt) {
        refused_here.push_back({*school, collection, *id, *held});
        ++counts.refused;
        continue;
      }
      if (!identities[*school].insert(identity_or_text(*incoming)).second) {
        ++counts.skipped;
        continue;
      }
      json::value record(*incoming, json::storage_ptr());
      drop_foreign_company_id(record.get_object(), *school);
      if (id) holders.add(*school, *id, records.size());
      if (auto text = id_member(record, "_id")) added_here[{*school, collection}].push_back(*std::move(text));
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

Result<json::object> restore_secret_record(const AppState& app, const json::object& payload) {
  json::object secrets{{"applied", false}, {"skipped", false}};
  const json::value* incoming = payload.if_contains("secrets");
  if (incoming == nullptr || !incoming->is_object()) return secrets;
  const std::filesystem::path target = app.secrets_dir() / kLoginDetailsFile;
  std::error_code error;
  if (std::filesystem::exists(target, error)) return json::object{{"applied", false}, {"skipped", true}};
  OAK_TRY(replace_secret_file(target, to_pretty_json(*incoming)));
  return json::object{{"applied", true}, {"skipped", false}};
}

}  // namespace

Result<json::object> restore_server_backup(const AppState& app, const std::optional<std::string>& owner_school,
                                           const json::value& payload, std::optional<std::string_view> passphrase) {
  const json::value* files_value = payload.is_object() ? payload.get_object().if_contains("files") : nullptr;
  if (files_value == nullptr || !files_value->is_object()) return fail("Invalid server backup payload");
  const json::object& backup = payload.get_object();
  const std::filesystem::path db_dir = app.db_dir();

  // First every check, then the writes.
  IncomingAccounts incoming_accounts;
  if (const json::value* sealed = backup.if_contains("accounts"); sealed != nullptr && !sealed->is_null()) {
    OAK_ASSIGN_OR_RETURN(json::array content, open_accounts(*sealed, passphrase.value_or("")));
    incoming_accounts = read_incoming_accounts(content);
  }
  const std::vector<IncomingFile> files = incoming_files(files_value->get_object());
  OAK_TRY(ensure_store_folder(db_dir));
  for (const IncomingFile& file : files) {
    if (file.collection) OAK_TRY(load_collection(db_dir, *file.collection));
  }
  OAK_ASSIGN_OR_RETURN(DeviceSchools on_device, device_schools(db_dir, owner_school));
  OAK_ASSIGN_OR_RETURN(std::vector<OfflineUser> device_accounts, load_offline_users(app.secrets_dir()));

  const json::value* orgs_file = files_value->get_object().if_contains(local_collection_file_name(kOrgs));
  const std::vector<BackupSchool> planned = plan_school_restores({orgs_file, owner_school, on_device.owner_school_name,
                                                                  on_device.ids, std::move(device_accounts),
                                                                  &incoming_accounts});
  SchoolSet schools, first_accounts;
  json::array school_answers;
  for (const BackupSchool& school : planned) {
    school_answers.push_back(school_restore_json(school));
    if (school.restore == SchoolRestore::refused) continue;
    schools.insert(school.id);
    if (school.owner_account) first_accounts.insert(*school.owner_account);
  }

  json::object file_totals;
  RestoreCounts totals;
  Revived revived;
  std::vector<Refusal> refusals;
  for (const IncomingFile& file : files) {
    OAK_ASSIGN_OR_RETURN(RestoreCounts counts, restore_file(db_dir, file, schools, revived, refusals));
    file_totals[file.name] = counts.to_json();
    totals += counts;
  }
  RestoreCounts accounts;
  if (!incoming_accounts.accounts.empty() || incoming_accounts.unreadable > 0) {
    OAK_ASSIGN_OR_RETURN(accounts, restore_accounts(app, incoming_accounts, schools, first_accounts));
  }
  for (const Refusal& refusal : refusals) {
    log_skipped_document(db_dir, refusal.school, "restore", refusal.collection, refusal.id, refusal.reason);
  }
  for (const auto& [key, ids] : revived) OAK_TRY(record_revivals(db_dir, key.first, key.second, ids));
  OAK_ASSIGN_OR_RETURN(json::object secrets, restore_secret_record(app, backup));
  return json::object{{"files", std::move(file_totals)},
                      {"accounts", accounts.to_json()},
                      {"schools", std::move(school_answers)},
                      {"secrets", std::move(secrets)},
                      {"totals", totals.to_json()}};
}

}  // namespace oak
