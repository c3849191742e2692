/*
 * Creates, changes, deletes, reads and counts one organisation's records, with a RecordKind
 * supplying the collection, the texts and the hooks. A create or update works on a copy of the
 * input, lets the prepare hook change or refuse it, and only then enters modify_collection. The
 * queue entry is made through the options given to that write, and the kind's own after_write hook
 * runs once modify_collection has returned successfully. Reads go through list_records, so they
 * see the caller's organisation alone.
 */
#include "store_util/record_life.hpp"

#include <algorithm>
#include <iostream>

#include "core/ids.hpp"
#include "db/collection_store.hpp"
#include "platform/text.hpp"
#include "sync/queue/sync_queue.hpp"
#include "store_util/org_documents.hpp"

namespace oak {
namespace {

// Only a first letter from a to z is raised, so "gate record" becomes "Gate record" and other
// first bytes stay as they are.
std::string title_case(std::string_view word) {
  std::string title(word);
  if (!title.empty() && title[0] >= 'a' && title[0] <= 'z') title[0] = static_cast<char>(title[0] - 'a' + 'A');
  return title;
}

// Anything but readable text counts as blank: a missing value, a number such as 5, invalid UTF-8
// or blanks alone. A required field must therefore be given as text.
bool is_blank(const json::value* value) {
  if (value == nullptr || !value->is_string()) return true;
  std::string_view text = value->get_string();
  return !is_valid_utf8(text) || trim_unicode_whitespace(text).empty();
}

// These three members stay fixed for every kind, so a patch can neither move a record to another
// organisation nor change its id; `protected_keys` adds to them.
bool is_protected(const RecordKind& kind, std::string_view key) {
  if (key == "_id" || key == "orgId" || key == "createdAt") return true;
  for (std::string_view kept : kind.protected_keys) {
    if (key == kept) return true;
  }
  return false;
}

// The one place a record change reaches the synchronisation queue: inside
// the write, while the collection is still held, so the queue follows the
// order of the writes.
ModifyOptions queue_change(const AppState& app, const Caller& caller, const RecordKind& kind, RecordChange change,
                           const json::value& document, std::string_view id) {
  if (kind.sync != SyncChanges::queued) return {};
  // The document is captured by reference because update_record and delete_record build these
  // options while it is still null and fill it during the write. It must therefore outlive the
  // modify_collection call, as must the characters behind `id`.
  return {.after_write = [&app, &caller, &kind, change, &document, id] {
    if (change == RecordChange::deleted) {
      enqueue_delete_change(app.db_dir(), caller.company_id, kind.collection, id);
    } else if (document.is_object()) {  // a stored entry that is not an object is not queued
      enqueue_upsert_change(app.db_dir(), caller.company_id, kind.collection, document);
    }
  }};
}

// Side effects into other collections run after the write has let go of the
// collection, so they can take their own locks in any order.
void after_write(const AppState& app, const Caller& caller, const RecordKind& kind, RecordChange change,
                 const json::value& document) {
  if (kind.after_write != nullptr) kind.after_write(app, caller, change, document);
}

}  // namespace

std::string not_found_text(const RecordKind& kind) {
  if (!kind.not_found_name.empty()) return std::string(kind.not_found_name) + " not found";
  return title_case(kind.word) + " not found";
}

// The new id and the caller's organisation replace whatever the input held, and they are set
// before the prepare hook so that it can read them.
Result<json::object> create_record(const AppState& app, const Caller& caller, const RecordKind& kind,
                                   const json::value& input) {
  if (!input.is_object()) return fail("Invalid " + std::string(kind.word) + " payload");
  json::object document = input.get_object();
  document["_id"] = new_random_id();
  document["orgId"] = caller.company_id;
  drop_foreign_company_id(document, caller.company_id);
  if (kind.prepare != nullptr) OAK_TRY(kind.prepare(app, caller, RecordChange::created, document));
  for (std::string_view key : kind.required_fields) {
    // The test reads the input and not the document, so a value filled in by the prepare hook does
    // not satisfy a required field.
    if (is_blank(input.get_object().if_contains(key))) return fail(std::string(key) + " is required");
  }
  for (const FieldDefault& field : kind.defaults) {
    const json::value* given = document.if_contains(field.key);
    // A default replaces a missing or null member; an empty text, 0 or false was given and stays.
    if (given == nullptr || given->is_null()) document[field.key] = field.value;
  }
  // One reading of the clock serves both members, so a new record has equal times. Times sent in
  // the input are overwritten.
  const std::string now = now_iso_string();
  document["createdAt"] = now;
  document["updatedAt"] = now;

  // The write, the queue entry and the after_write hook share this copy, which leaves `document`
  // free to be returned.
  const json::value stored(document);
  OAK_TRY(modify_collection(
      app.db_dir(), kind.collection,
      [&](json::array& documents) -> Result<WriteBack> {
        documents.emplace_back(stored);
        return WriteBack::yes;
      },
      queue_change(app, caller, kind, RecordChange::created, stored, {})));
  after_write(app, caller, kind, RecordChange::created, stored);
  return document;
}

Result<json::value> update_record(const AppState& app, const Caller& caller, const RecordKind& kind,
                                  std::string_view id, const json::value& input) {
  if (!input.is_object()) return fail("Invalid " + std::string(kind.word) + " patch");
  json::object patch = input.get_object();
  drop_foreign_company_id(patch, caller.company_id);
  if (kind.prepare != nullptr) OAK_TRY(kind.prepare(app, caller, RecordChange::updated, patch));
  // Set after the prepare hook, so neither the caller nor the hook decides the time in the patch.
  patch["updatedAt"] = now_iso_string();

  json::value updated;
  OAK_TRY(modify_collection(
      app.db_dir(), kind.collection,
      [&](json::array& documents) -> Result<WriteBack> {
        // The caller's record with that id, even where another school's
        // document holds the same id.
        auto found = std::find_if(documents.begin(), documents.end(), [&](const json::value& document) {
          return has_document_id(document, id) && belongs_to_org(document, caller.company_id);
        });
        if (found == documents.end()) return fail(not_found_text(kind));
        json::value& stored = *found;
        // A stored entry that is not an object is left as it was.
        if (json::object* object = stored.if_object()) {
          for (const auto& [key, value] : patch) {
            // The merge is one level deep: a nested object in the patch replaces the stored one
            // whole, and a null is stored as null. Protected keys are passed over without an
            // error.
            if (!is_protected(kind, key)) (*object)[key] = value;
          }
          // Runs after the merge, so it sees the whole record and not just the patched members.
          if (kind.settle != nullptr) kind.settle(*object);
        }
        // Copied after `settle`, so the queue entry and the returned value match what is stored.
        updated = stored;
        return WriteBack::yes;
      },
      queue_change(app, caller, kind, RecordChange::updated, updated, id)));
  if (updated.is_object()) after_write(app, caller, kind, RecordChange::updated, updated);
  return updated;
}

// Removes every record of the caller's organisation with this id, but keeps only the first for the
// after_write hook. With two matches both go and the hook runs once.
Status delete_record(const AppState& app, const Caller& caller, const RecordKind& kind, std::string_view id) {
  json::value removed;
  OAK_TRY(modify_collection(
      app.db_dir(), kind.collection,
      [&](json::array& documents) -> Result<WriteBack> {
        json::array kept;
        for (auto& document : documents) {
          if (has_document_id(document, id) && belongs_to_org(document, caller.company_id)) {
            if (removed.is_null()) removed = document;
          } else {
            kept.emplace_back(std::move(document));
          }
        }
        if (removed.is_null()) return fail(not_found_text(kind));
        // The kept entries were moved out of `documents`, so this assignment must come before the
        // write-back.
        documents = std::move(kept);
        return WriteBack::yes;
      },
      queue_change(app, caller, kind, RecordChange::deleted, removed, id)));
  after_write(app, caller, kind, RecordChange::deleted, removed);
  return {};
}

// The search covers the caller's organisation only, so an id that exists solely in another one
// gives the same not-found text as an unknown id.
Result<json::object> get_record(const AppState& app, const Caller& caller, const RecordKind& kind,
                                std::string_view id) {
  OAK_ASSIGN_OR_RETURN(json::array records, list_records(app, caller, kind));
  auto position = position_by_id(records, id);
  if (!position || !records[*position].is_object()) return fail(not_found_text(kind));
  return std::move(records[*position].get_object());
}

Result<json::array> list_records(const AppState& app, const Caller& caller, const RecordKind& kind) {
  return list_org_documents(app, kind.collection, caller.company_id);
}

Result<json::object> count_records(const AppState& app, const Caller& caller, const RecordKind& kind,
                                   std::string_view field, std::span<const std::string_view> values) {
  OAK_ASSIGN_OR_RETURN(json::array records, list_records(app, caller, kind));
  json::object counts;
  // Starting each value at 0 makes it appear in the answer even when no record has it.
  for (std::string_view value : values) counts[value] = 0;
  for (const json::value& record : records) {
    const json::object* object = record.if_object();
    const json::value* text = object != nullptr ? object->if_contains(field) : nullptr;
    if (text == nullptr || !text->is_string()) continue;
    // Texts outside `values` add no member. For the values "open" and "closed", records holding
    // "open", "open" and "lost" give open 2, closed 0 and total 3.
    if (json::value* count = counts.if_contains(text->get_string())) *count = count->to_number<std::int64_t>() + 1;
  }
  // Counts every listed record, including those without the field. As it is set last, it
  // overwrites the count of a value named "total".
  counts["total"] = static_cast<std::int64_t>(records.size());
  return counts;
}

// Only prints the failure to standard error and returns nothing, so the caller carries on.
void report_side_effect_failure(std::string_view area, std::string_view what, std::string_view error) {
  std::cerr << '[' << area << "] " << what << ": " << error << std::endl;
}

}  // namespace oak
