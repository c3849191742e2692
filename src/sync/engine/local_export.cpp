#include "sync/engine/local_export.hpp"

#include <set>
#include <unordered_map>
#include <vector>

#include "core/school_membership.hpp"
#include "json/json_members.hpp"
#include "store/collection_store.hpp"
#include "store/users_document_rule.hpp"
#include "sync/engine/arrival_follow_ups.hpp"
#include "sync/engine/device_own_id.hpp"
#include "sync/engine/document_merge.hpp"
#include "sync/engine/id_holders.hpp"
#include "sync/engine/natural_splits.hpp"
#include "sync/engine/incoming_ids.hpp"
#include "sync/engine/sync_log.hpp"
#include "sync/queue/sync_queue.hpp"
#include "store/collection_names.hpp"

namespace oak {
namespace {

bool exported_collection(std::string_view name) { return name == kDatabaseSettings || is_synced_collection(name); }

// Where each key stands among the school's documents: the positions of the
// documents whose `_id` or `id` has that value, compared as an id (a text and
// {"$oid": text} are one id; other values by their compact JSON text, so 1
// and 1.0 differ); the first of them is the one the import replaces.
class KeyIndex {
 public:
  void add(const json::value& document, std::size_t position) {
    for (const std::string& key : keys_of(document)) positions_[key].insert(position);
  }
  void remove(const json::value& document, std::size_t position) {
    for (const std::string& key : keys_of(document)) {
      auto found = positions_.find(key);
      if (found != positions_.end()) found->second.erase(position);
    }
  }
  std::optional<std::size_t> first(const json::value& key) const {
    auto found = positions_.find(id_compare_key(key));
    if (found == positions_.end() || found->second.empty()) return std::nullopt;
    return *found->second.begin();
  }

 private:
  static std::vector<std::string> keys_of(const json::value& document) {
    std::vector<std::string> keys;
    if (!document.is_object()) return keys;
    if (const json::value* id = document.get_object().if_contains("_id")) keys.push_back(id_compare_key(*id));
    if (const json::value* id = document.get_object().if_contains("id")) keys.push_back(id_compare_key(*id));
    return keys;
  }
  std::unordered_map<std::string, std::set<std::size_t>> positions_;
};

// Why the import passes over a record, besides an id another school or the
// whole device holds (id_holders.hpp).
constexpr std::string_view kNotImported = "the import takes no records of this collection";
constexpr std::string_view kWithoutKey = "it has no _id";
constexpr std::string_view kOfNoSchool = "it names no school";
constexpr std::string_view kOfAnotherSchool = "it is another school's record";
constexpr std::string_view kTwiceInTheFile = "two records of the file hold this _id";
constexpr std::string_view kOtherSchoolsAccount = "it names an account of another school";

// What the import did with each record of the payload: every record is one
// of the four.
struct ImportCounts {
  std::uint64_t added = 0;
  std::uint64_t replaced = 0;
  std::uint64_t skipped = 0;  // the same record as the one there, or an earlier release's older copy of it
  std::uint64_t refused = 0;

  ImportCounts& operator+=(const ImportCounts& more) {
    added += more.added;
    replaced += more.replaced;
    skipped += more.skipped;
    refused += more.refused;
    return *this;
  }
  json::object to_json() const {
    return {{"imported", added + replaced}, {"added", added}, {"replaced", replaced}, {"skipped", skipped},
            {"refused", refused}};
  }
};

// A record the import refused, as its log entry names it.
struct RefusedImport {
  std::string_view collection;
  json::value id;
  std::string_view reason;
};

json::value id_or_null(const json::value& element) {
  if (auto key = import_key(element)) return *std::move(key);
  return nullptr;
}

// The school's records of one member of the payload, their ids read as
// incoming ids and a settings document keeping this device's id; the others
// go to `refused`, as do all the records that share an id in the file.
std::vector<json::value> school_records(std::string_view collection, const json::array& elements,
                                        std::string_view org_id, std::string_view device_id,
                                        const OtherSchoolAccountTest& names_other_account,
                                        std::vector<RefusedImport>& refused) {
  std::vector<json::value> records;
  std::unordered_map<std::string, std::size_t> seen;  // by key: how often the file holds it
  for (const json::value& element : elements) {
    json::value copy(element, json::storage_ptr());
    canonicalise_record_ids(copy);
    const auto key = import_key(copy);
    if (!key) {
      refused.push_back({collection, nullptr, kWithoutKey});
      continue;
    }
    const auto school = document_school(collection, copy);
    if (school != org_id) {
      refused.push_back({collection, *key, school ? kOfAnotherSchool : kOfNoSchool});
      continue;
    }
    if (collection == kUsers && names_other_account(copy)) {
      refused.push_back({collection, *key, kOtherSchoolsAccount});
      continue;
    }
    drop_foreign_company_id(copy.get_object(), org_id);
    if (collection == kDatabaseSettings) keep_device_id(copy, device_id);
    ++seen[id_compare_key(*key)];
    records.push_back(std::move(copy));
  }
  std::erase_if(records, [&](const json::value& record) {
    const json::value key = *import_key(record);
    if (seen[id_compare_key(key)] < 2) return false;
    refused.push_back({collection, key, kTwiceInTheFile});
    return true;
  });
  return records;
}

// A record that replaces a stored one keeps the stored `_id` as spelled
// there: a text id the remote database holds as text never turns into an
// object id (or back), which the remote would refuse as a second record.
void keep_stored_id(json::value& incoming, const json::value& stored) {
  const json::value* id = stored.is_object() ? stored.get_object().if_contains("_id") : nullptr;
  json::value* own = incoming.get_object().if_contains("_id");
  if (id != nullptr && own != nullptr) *own = *id;
}

// What the import makes of one collection: the file's records of the school
// merged into its `documents`.
struct CollectionImport {
  ImportCounts counts;
  std::vector<std::string> revived;  // the ids the import wrote: those records come back for good
  std::vector<RefusedImport> held;   // keys held by others

  bool changes() const { return counts.added + counts.replaced > 0; }
};

CollectionImport merge_import(std::string_view collection, json::array& documents,
                              const std::vector<json::value>& incoming, std::string_view org_id) {
  CollectionImport merged;
  ImportCounts& counts = merged.counts;
  KeyIndex index;
  const IdHolders holders(collection, documents);  // and the ids others hold
  for (std::size_t i = 0; i < documents.size(); ++i) {
    if (names_school(collection, documents[i], org_id)) index.add(documents[i], i);
  }
  for (const json::value& incoming_record : incoming) {
    json::value element = incoming_record;
    const json::value key = *import_key(element);
    if (auto found = index.first(key)) {
      keep_stored_id(element, documents[*found]);
      // An earlier release's copy leaves a newer record here as it is, as a pull does.
      if (same_record(documents[*found], element) ||
          (in_earlier_release_form(collection, element) && !second_is_newer(documents[*found], element))) {
        ++counts.skipped;
        continue;
      }
      index.remove(documents[*found], *found);
      documents[*found] = element;
      index.add(element, *found);
      ++counts.replaced;
    } else if (auto reason = holders.refusal(org_id, key)) {
      merged.held.push_back({collection, key, *reason});
      continue;
    } else {
      index.add(element, documents.size());
      documents.push_back(element);
      ++counts.added;
    }
    if (auto id = id_member(element, "_id")) merged.revived.push_back(*std::move(id));
  }
  return merged;
}

// The school's records of one member of the file the import takes, each
// that it refuses named in `refused`.
std::vector<json::value> records_to_import(std::string_view collection, const json::array& elements,
                                           std::string_view org_id, std::string_view device_id,
                                           const OtherSchoolAccountTest& names_other_account,
                                           std::vector<RefusedImport>& refused) {
  std::vector<json::value> incoming = school_records(collection, elements, org_id, device_id, names_other_account, refused);
  for (RefusedRecord& record : take_own_natural_ids(collection, incoming)) refused.push_back({collection, record.id, record.reason});
  return incoming;
}

// The members of the file whose records would change what the store holds,
// read before anything is written: an import cut off names those it did not
// store. Fails with the store's text.
Result<std::set<std::string_view>> members_with_a_change(const std::filesystem::path& db_dir, std::string_view org_id,
                                                        const json::object& members, std::string_view device_id,
                                                        const OtherSchoolAccountTest& names_other_account) {
  std::set<std::string_view> changing;
  for (const auto& member : members) {
    if (!exported_collection(member.key())) continue;
    std::vector<RefusedImport> passed_over;  // logged by the import itself
    const std::vector<json::value> incoming = records_to_import(member.key(), member.value().get_array(), org_id,
                                                                device_id, names_other_account, passed_over);
    if (incoming.empty()) continue;
    OAK_ASSIGN_OR_RETURN(json::array documents, load_collection(db_dir, member.key()));
    if (merge_import(member.key(), documents, incoming, org_id).changes()) changing.insert(member.key());
  }
  return changing;
}

std::string listed(const std::vector<std::string_view>& names) {
  std::string text;
  for (const std::string_view name : names) text += (text.empty() ? "" : ", ") + std::string(name);
  return text;
}

// What an import the store refused part-way holds: the collections it stored
// stay, with the note of what they still make; the changes of the others
// were not stored.
std::string cut_off_text(std::string_view error, const std::vector<std::string_view>& stored,
                         const std::vector<std::string_view>& not_stored) {
  std::string text = std::string(kImportStopped) + std::string(error) + ".";
  text += stored.empty() ? " Nothing was stored." : " Stored: " + listed(stored) + ".";
  if (!not_stored.empty()) text += " Not stored: " + listed(not_stored) + "; import the file again to bring them.";
  return text;
}

}  // namespace

std::optional<json::value> import_key(const json::value& document) {
  if (!document.is_object()) return std::nullopt;
  const json::object& object = document.get_object();
  if (const json::value* id = object.if_contains("_id")) return *id;
  if (const json::value* id = object.if_contains("id")) return *id;
  return std::nullopt;
}

Result<json::object> export_local_database(const std::filesystem::path& db_dir, std::string_view org_id) {
  json::object exported;
  auto add = [&](std::string_view collection) -> Status {
    OAK_ASSIGN_OR_RETURN(json::array documents, load_collection(db_dir, collection));
    json::array mine;
    for (json::value& document : documents) {
      if (names_school(collection, document, org_id)) mine.push_back(std::move(document));
    }
    exported[collection] = std::move(mine);
    return {};
  };
  for (std::string_view collection : synced_collections()) OAK_TRY(add(collection));
  OAK_TRY(add(kDatabaseSettings));
  return exported;
}

Result<json::object> import_local_database(const std::filesystem::path& db_dir, std::string_view org_id,
                                           const json::value& payload) {
  if (!payload.is_object()) return fail("Invalid import payload");
  // Every member is checked before anything is written.
  for (const auto& member : payload.get_object()) {
    if (!member.value().is_array()) return fail("Invalid array for " + std::string(member.key()));
  }
  OAK_ASSIGN_OR_RETURN(const std::string device_id, device_own_id(db_dir));
  OAK_ASSIGN_OR_RETURN(const OtherSchoolAccountTest names_other_account, other_school_account_test(db_dir, org_id));
  // The school's settings before the import, kept in the note of what the
  // imported records still make (a calendar that came in re-files invoices).
  OAK_ASSIGN_OR_RETURN(const std::optional<json::object> settings_before, stored_settings_of(db_dir, org_id));
  const json::object& members = payload.get_object();
  OAK_ASSIGN_OR_RETURN(const std::set<std::string_view> changing,
                       members_with_a_change(db_dir, org_id, members, device_id, names_other_account));
  ImportCounts totals;
  std::vector<RefusedImport> refused;  // named in the log once every collection is written
  std::vector<std::string_view> stored_collections;
  for (auto member_at = members.begin(); member_at != members.end(); ++member_at) {
    const auto& member = *member_at;
    const std::string_view collection = member.key();
    const json::array& elements = member.value().get_array();
    if (!exported_collection(collection)) {
      for (const json::value& element : elements) refused.push_back({collection, id_or_null(element), kNotImported});
      continue;
    }
    const std::vector<json::value> incoming =
        records_to_import(collection, elements, org_id, device_id, names_other_account, refused);
    if (incoming.empty()) continue;
    CollectionImport merged;
    bool compared = false;  // whether the records were weighed against the stored ones
    bool stored = false;
    // The collection, the revivals it records and the note of what is still
    // to follow commit together: an imported record is never removed again
    // by a deletion record, and its figures are made even when the import is
    // cut off.
    Status committed = change_together(db_dir, [&]() -> Status {
      stored = false;
      OAK_TRY(modify_collection(db_dir, collection, [&](json::array& documents) -> Result<WriteBack> {
        merged = merge_import(collection, documents, incoming, org_id);
        compared = true;
        stored = merged.changes();
        return stored ? WriteBack::yes : WriteBack::no;
      }));
      if (!stored) return {};
      OAK_TRY(record_revivals(db_dir, org_id, collection, merged.revived));
      // An imported copy of one thing of the school under another id is one record with it again.
      OAK_TRY(merge_stored_splits(db_dir, collection, org_id, {}));
      return note_arrival_follow_up(db_dir, org_id, settings_before ? &*settings_before : nullptr, collection, merged.revived);
    });
    if (!committed) {
      std::vector<std::string_view> not_stored;
      if (!compared || stored) not_stored.push_back(collection);
      for (auto rest = std::next(member_at); rest != members.end(); ++rest) {
        if (changing.contains(rest->key())) not_stored.push_back(rest->key());
      }
      return fail(cut_off_text(committed.error(), stored_collections, not_stored));
    }
    if (stored) stored_collections.push_back(collection);
    totals += merged.counts;
    refused.insert(refused.end(), merged.held.begin(), merged.held.end());
  }
  totals.refused = refused.size();
  for (const RefusedImport& record : refused) {
    log_skipped_document(db_dir, org_id, "import", record.collection, record.id, record.reason);
  }
  return totals.to_json();
}

}  // namespace oak
