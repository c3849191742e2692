#include "backup/server_backup.hpp"

#include <fstream>
#include <set>
#include <sstream>
#include <system_error>
#include <vector>

#include "core/ids.hpp"
#include "db/collection_store.hpp"
#include "db/store_folder.hpp"
#include "json/json_reader.hpp"
#include "json/json_writer.hpp"
#include "platform/text.hpp"
#include "sync/engine/document_merge.hpp"
#include "sync/engine/sync_log.hpp"

namespace oak {
namespace {

constexpr std::string_view kSecretsFile = "login-details.enc.json";

bool ends_with(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

json::value read_secrets(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;
  std::ostringstream text;
  text << in.rdbuf();
  if (!in.good() && !in.eof()) return nullptr;
  auto parsed = parse_json(text.str());
  return parsed ? json::value(*std::move(parsed), json::storage_ptr()) : json::value(nullptr);
}

std::string identity_or_text(const json::value& record) {
  if (auto identity = record_identity_key(record)) return "i" + *identity;
  return "t" + to_compact_json(record);
}

struct PlannedFile {
  std::string name;
  std::string collection;
  std::vector<const json::value*> incoming;  // the school's records only
};

}  // namespace

std::optional<std::string> record_identity_key(const json::value& record) {
  if (!record.is_object()) return std::nullopt;
  static constexpr std::string_view kMembers[] = {"_id",         "id",       "invoiceId", "orderId",
                                                  "orderNumber", "poNumber", "clerkId"};
  for (std::string_view member : kMembers) {
    const json::value* value = record.get_object().if_contains(member);
    if (value == nullptr || !value->is_string()) continue;
    const std::string_view trimmed = trim_unicode_whitespace(value->get_string());
    if (!trimmed.empty()) return std::string(trimmed);
  }
  return std::nullopt;
}

std::optional<std::string> collection_of_file_name(std::string_view file_name) {
  for (std::string_view name : known_collection_names()) {
    if (local_collection_file_name(name) == file_name) return std::string(name);
  }
  constexpr std::string_view kSuffix = ".collection.json";
  if (!ends_with(file_name, kSuffix) || file_name.size() == kSuffix.size()) return std::nullopt;
  std::string collection(file_name.substr(0, file_name.size() - kSuffix.size()));
  if (local_collection_file_name(collection) != file_name) return std::nullopt;
  return collection;
}

Result<json::object> export_server_backup(const AppState& app, std::string_view org_id) {
  const std::filesystem::path db_dir = app.db_dir();
  json::object files;
  std::error_code error;
  if (std::filesystem::is_directory(db_dir, error)) {
    std::filesystem::directory_iterator listing(db_dir, error);
    if (error) return fail(error.message());
    for (const auto& entry : listing) {
      const std::string name = path_text(entry.path().filename());
      if (!ends_with(name, ".json")) continue;
      // Only collection files carry records of a school.
      const auto collection = collection_of_file_name(name);
      if (!collection) continue;
      OAK_ASSIGN_OR_RETURN(json::array documents, load_collection(db_dir, *collection));
      json::array mine;
      for (json::value& document : documents) {
        if (school_owns(*collection, document, org_id)) mine.push_back(json::value(document, json::storage_ptr()));
      }
      files[name] = std::move(mine);
    }
  }
  return json::object{{"dbName", "starlingoak"},
                      {"files", std::move(files)},
                      {"secrets", read_secrets(app.secrets_dir() / kSecretsFile)}};
}

Result<json::object> restore_server_backup(const AppState& app, std::string_view org_id, const json::value& payload) {
  const json::value* files_value = payload.is_object() ? payload.get_object().if_contains("files") : nullptr;
  if (files_value == nullptr || !files_value->is_object()) return fail("Invalid server backup payload");
  const std::filesystem::path db_dir = app.db_dir();

  // First every check, then the writes: a restore that fails changes nothing.
  std::vector<PlannedFile> plan;
  for (const auto& member : files_value->get_object()) {
    const std::string_view name = member.key();
    if (!ends_with(name, ".json") || name.find_first_of("\\/:") != std::string_view::npos) continue;
    const auto collection = collection_of_file_name(name);
    if (!collection) continue;
    PlannedFile file{std::string(name), *collection, {}};
    const json::value& value = member.value();
    auto take = [&](const json::value& record) {
      if (school_owns(file.collection, record, org_id)) file.incoming.push_back(&record);
    };
    if (value.is_array()) {
      for (const json::value& record : value.get_array()) take(record);
    } else if (!value.is_null()) {
      take(value);
    }
    plan.push_back(std::move(file));
  }
  if (!plan.empty()) {
    OAK_TRY(ensure_store_folder(db_dir));
    for (const PlannedFile& file : plan) OAK_TRY(load_collection(db_dir, file.collection));
  }

  json::object file_totals;
  std::uint64_t added_total = 0, skipped_total = 0;
  for (const PlannedFile& file : plan) {
    std::uint64_t added = 0, skipped = 0;
    std::vector<json::value> held_elsewhere;  // ids another school's records hold
    OAK_TRY(modify_collection(db_dir, file.collection, [&](json::array& records) -> Result<WriteBack> {
      added = skipped = 0;
      held_elsewhere.clear();
      std::set<std::string, std::less<>> known;
      // Every record's `_id` (else `id`), whoever's: the file never holds one twice.
      std::set<std::string, std::less<>> own_ids, foreign_ids;
      for (const json::value& record : records) {
        known.insert(identity_or_text(record));
        if (auto id = document_sync_id(record)) {
          (school_owns(file.collection, record, org_id) ? own_ids : foreign_ids).insert(to_compact_json(*id));
        }
      }
      for (const json::value* incoming : file.incoming) {
        const auto id = document_sync_id(*incoming);
        const std::string id_text = id ? to_compact_json(*id) : std::string();
        if (id && foreign_ids.contains(id_text)) {
          held_elsewhere.push_back(*id);
          ++skipped;
          continue;
        }
        if (!known.insert(identity_or_text(*incoming)).second || (id && !own_ids.insert(id_text).second)) {
          ++skipped;
          continue;
        }
        json::value record(*incoming, json::storage_ptr());
        drop_foreign_company_id(record.get_object(), org_id);
        records.push_back(std::move(record));
        ++added;
      }
      return added > 0 ? WriteBack::yes : WriteBack::no;
    }));
    for (const json::value& id : held_elsewhere) {
      log_skipped_document(db_dir, org_id, "restore", file.collection, id, kHeldByAnotherSchool);
    }
    file_totals[file.name] = json::object{{"added", added}, {"skipped", skipped}};
    added_total += added;
    skipped_total += skipped;
  }

  json::object secrets{{"applied", false}, {"skipped", false}};
  const json::value* incoming_secrets = payload.get_object().if_contains("secrets");
  if (incoming_secrets != nullptr && incoming_secrets->is_object()) {
    const std::filesystem::path target = app.secrets_dir() / kSecretsFile;
    std::error_code error;
    if (std::filesystem::exists(target, error)) {
      secrets = {{"applied", false}, {"skipped", true}};
    } else {
      OAK_TRY(replace_secret_file(target, to_pretty_json(*incoming_secrets)));
      secrets = {{"applied", true}, {"skipped", false}};
    }
  }
  return json::object{{"files", std::move(file_totals)},
                      {"secrets", std::move(secrets)},
                      {"totals", json::object{{"added", added_total}, {"skipped", skipped_total}}}};
}

}  // namespace oak
