/*
 * Runs the create, update, delete and read steps shared by all record kinds, with a RecordKind
 * supplying the collection, rules, texts and optional hooks. A create or update first builds its
 * document or patch, then enters modify_collection, where the hooks judge it against the held read
 * before an edit is made. The change is queued for synchronisation while the collection is held,
 * and the kind's side effects follow after its release. Single reads go through lookup_record,
 * which get_record and find_record wrap with different answers for a missing record.
 */
#include "record_life/record_life.hpp"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/ids.hpp"
#include "core/clock.hpp"
#include "core/school_membership.hpp"
#include "store/change_versions.hpp"
#include "store/collection_store.hpp"
#include "store/collection_text.hpp"
#include "store/document_edits.hpp"
#include "json/json_members.hpp"
#include "platform/text.hpp"
#include "sync/queue/sync_queue.hpp"
#include "org_documents/org_document_texts.hpp"
#include "org_documents/org_documents.hpp"

namespace oak {
namespace {

std::string payload_text(const RecordKind& kind) {
  if (!kind.payload_message.empty()) return std::string(kind.payload_message);
  return "Invalid " + std::string(kind.word) + " payload";
}

std::string patch_text(const RecordKind& kind) {
  if (!kind.patch_message.empty()) return std::string(kind.patch_message);
  return "Invalid " + std::string(kind.word) + " patch";
}

bool is_listed(std::span<const std::string_view> values, std::string_view text) {
  return std::find(values.begin(), values.end(), text) != values.end();
}

// Keys that merge_patch leaves as stored, so a patch cannot give a record another id or school.
// `createdAt` and `recordedBy` are protected only where the record life sets them itself.
// `updatedAt` is not listed because build_patch sends the new stamp through the patch.
bool is_protected(const RecordKind& kind, std::string_view key) {
  if (key == "_id" || key == "orgId") return true;
  if (key == "createdAt" && kind.stamps == TimeStamps::kept) return true;
  if (key == "recordedBy" && kind.shape == CreateShape::from_fields) return true;
  return is_listed(kind.protected_keys, key);
}

// The fields a write's read indexes: `_id` when it finds the record by id,
// then, when a hook of the write's phase runs, those the kind's hooks read.
std::vector<std::string_view> read_fields(const RecordKind& kind, bool by_id, bool hooked) {
  std::vector<std::string_view> fields;
  if (by_id) fields.emplace_back("_id");
  if (hooked) fields.insert(fields.end(), kind.held_fields.begin(), kind.held_fields.end());
  return fields;
}

// The positions of the caller's documents with `id` in the held read (the
// first is the record an update changes; a delete removes them all).
Result<std::vector<std::size_t>> own_positions(const CollectionText& read, const Caller& caller,
                                               const RecordKind& kind, std::string_view id) {
  std::vector<std::size_t> positions = org_document_positions(read, caller.company_id, id);
  // Turning an empty result into a failure here lets the callers take the first position without
  // checking.
  if (positions.empty()) return fail(not_found_text(kind));
  return positions;
}

// Writes one payload field into the document by its rule. Depending on the rule, an unsuitable
// value either fails with the field's message or is replaced by its fallback; `given` is null when
// the key is missing.
Status build_field(const PayloadField& field, const json::object& input, json::object& document) {
  const json::value* given = input.if_contains(field.key);
  const bool is_text = given != nullptr && given->is_string();
  switch (field.rule) {
    case PayloadRule::trimmed_text: {
      // Text that is not valid UTF-8 is refused with the same message as a missing or blank one.
      if (!is_text || !is_valid_utf8(given->get_string())) return fail(std::string(field.message));
      std::string_view trimmed = trim_unicode_whitespace(given->get_string());
      if (trimmed.empty()) return fail(std::string(field.message));
      document[field.key] = trimmed;
      return {};
    }
    // Nothing is trimmed under this rule, so a text of spaces passes and is stored as given.
    case PayloadRule::non_empty_text:
      if (!is_text || given->get_string().empty()) return fail(std::string(field.message));
      document[field.key] = *given;
      return {};
    case PayloadRule::one_of:
      if (!is_text || !is_listed(field.values, given->get_string())) return fail(std::string(field.message));
      document[field.key] = *given;
      return {};
    case PayloadRule::one_of_or_default:
      // With values cash and card and the fallback cash, "card" is kept, while "Card", the number
      // 5 and a missing key all become cash.
      document[field.key] = is_text && is_listed(field.values, given->get_string()) ? *given : json::value(field.fallback);
      return {};
    case PayloadRule::text_or_default:
      document[field.key] = is_text ? *given : json::value(field.fallback);
      return {};
    case PayloadRule::number_or_default:
      // A value that yields no number takes the fallback, so this rule cannot fail.
      document[field.key] = number_value(given).value_or(field.fallback_number);
      return {};
    case PayloadRule::accepted:
      // The predicate also receives null for a missing key and must refuse it, because an accepted
      // value is dereferenced next.
      if (!field.accepts(given)) return fail(std::string(field.message));
      document[field.key] = *given;
      return {};
  }
  return {};
}

// The record a create stores, before the hold.
Result<json::object> build_record(const AppState& app, const Caller& caller, const RecordKind& kind,
                                  const json::object& input) {
  json::object document;
  switch (kind.shape) {
    case CreateShape::whole_payload:
      document = input;
      // The ids replace those in the payload before prepare runs, so the hook can rely on them,
      // for instance when it rebuilds the document from record_ids_of.
      document["_id"] = new_random_id();
      document["orgId"] = caller.company_id;
      if (kind.prepare != nullptr) OAK_TRY(kind.prepare(app, caller, RecordChange::created, document));
      break;
    case CreateShape::payload_then_ids:
      document = input;
      // Here the hook runs before the ids are set, so whatever the payload or the hook put in
      // `_id` and `orgId` is overwritten afterwards.
      if (kind.prepare != nullptr) OAK_TRY(kind.prepare(app, caller, RecordChange::created, document));
      document["orgId"] = caller.company_id;
      document["_id"] = new_random_id();
      if (!document.contains("createdAt")) document["createdAt"] = now_iso_string();
      break;
    case CreateShape::payload_then_stamps:
      document = input;
      // Removes the payload's id while keeping the order of the other members. The new id is set
      // only after the stamps, so prepare sees the caller's `orgId` but no id from the payload.
      document.stable_erase("_id");
      document["orgId"] = caller.company_id;
      if (kind.prepare != nullptr) OAK_TRY(kind.prepare(app, caller, RecordChange::created, document));
      break;
    case CreateShape::from_fields:
      document["_id"] = new_random_id();
      document["orgId"] = caller.company_id;
      // Only the listed fields are taken from the payload, in the kind's order, and the first one
      // that fails ends the create. derive runs afterwards and can use the fields already built.
      for (const PayloadField& field : kind.fields) OAK_TRY(build_field(field, input, document));
      if (kind.derive != nullptr) OAK_TRY(kind.derive(app, caller, input, document));
      document["recordedBy"] = caller.user_id;
      break;
  }
  for (std::string_view key : kind.required_fields) {
    // Looks at the payload rather than the document, so a value filled in by a hook or a default
    // does not satisfy the requirement. A failure from a hook or a field rule is reported before
    // this one.
    if (!non_blank_text_member(input, key)) return fail(std::string(key) + " is required");
  }
  for (const FieldDefault& field : kind.defaults) {
    const json::value* given = document.if_contains(field.key);
    // A null is treated like a missing key, while false, 0 and an empty text are kept.
    if (given == nullptr || given->is_null()) document[field.key] = field.value;
  }
  if (kind.stamps == TimeStamps::kept) {
    // One clock reading serves both stamps and replaces any the payload or a hook supplied.
    const std::string now = now_iso_string();
    document["createdAt"] = now;
    document["updatedAt"] = now;
  }
  if (kind.shape == CreateShape::payload_then_stamps) document["_id"] = new_random_id();
  if (kind.shape == CreateShape::from_fields) {
    // Runs after the stamps are set, so the hook can use the creation time of kinds that keep
    // them.
    if (kind.derive_stamped != nullptr) OAK_TRY(kind.derive_stamped(app, caller, input, document));
    for (std::string_view key : kind.optional_keys) {
      const json::value* given = given_member(input, key);
      // A key already built by a field rule, derive or derive_stamped is not overwritten with the
      // raw payload value.
      if (given != nullptr && !document.contains(key)) document[key] = *given;
    }
  }
  // A record names one school: the caller's.
  drop_foreign_company_id(document, caller.company_id);
  return document;
}

// The patch an update copies, before the hold.
Result<json::object> build_patch(const AppState& app, const Caller& caller, const RecordKind& kind,
                                 const json::object& input) {
  for (const PatchEnumeration& enumeration : kind.patch_enumerations) {
    const json::value* given = input.if_contains(enumeration.key);
    // Only texts are judged here: a missing key or a value of another type passes this loop.
    if (given != nullptr && given->is_string() && !is_listed(enumeration.values, given->get_string())) {
      return fail(std::string(enumeration.message));
    }
  }
  json::object patch = input;
  drop_foreign_company_id(patch, caller.company_id);
  if (kind.prepare != nullptr) OAK_TRY(kind.prepare(app, caller, RecordChange::updated, patch));
  // Set after the hook, so neither the page nor prepare decides the update time.
  if (kind.stamps == TimeStamps::kept) patch["updatedAt"] = now_iso_string();
  return patch;
}

// For kinds that judge the record early: the caller's record must be there.
Status check_exists(const AppState& app, const Caller& caller, const RecordKind& kind, std::string_view id,
                    ExistenceCheck when) {
  // A kind names one point for its early check, and calls made for another point do nothing. The
  // write looks the record up again in own_positions, since it may have gone in between.
  if (kind.existence != when) return {};
  OAK_TRY(get_record(app, caller, kind, id));
  return {};
}

// The one place a record change reaches the synchronisation queue: inside
// the write, while the collection is still held, so the queue follows the
// order of the writes.
void queue_change(const AppState& app, const Caller& caller, const RecordKind& kind, RecordChange change,
                  const json::value& document, std::string_view id) {
  if (change == RecordChange::deleted) {
    // The removed document goes along with its id, because the collection no longer supplies it
    // after the write.
    enqueue_delete_change(app.db_dir(), caller.company_id, kind.collection, id, &document);
  } else if (document.is_object()) {  // a stored entry that is not an object is not queued
    enqueue_upsert_change(app.db_dir(), caller.company_id, kind.collection, document);
  }
}

// Side effects into other collections run after the write has let go of the
// collection, so they can take their own locks in any order.
void after_write(const AppState& app, const Caller& caller, const RecordKind& kind, RecordChange change,
                 const json::value& document) {
  if (kind.after_write != nullptr) kind.after_write(app, caller, change, document);
}

Status follow_write(const AppState& app, const Caller& caller, const RecordKind& kind, RecordChange change,
                    const json::value& document) {
  if (kind.follow_write == nullptr) return {};
  // The record is already stored at this point, so a failure here reaches the caller without
  // undoing the write.
  return kind.follow_write(app, caller, change, document);
}

}  // namespace

std::string not_found_text(const RecordKind& kind) {
  if (!kind.not_found_name.empty()) return std::string(kind.not_found_name) + " not found";
  // Used when the kind gives no name of its own: the word "term" gives "Term not found".
  return ascii_capitalized(kind.word) + " not found";
}

void merge_patch(const RecordKind& kind, const json::object& patch, json::object& record) {
  for (const auto& [key, value] : patch) {
    // Merges top-level members only. A nested object is replaced whole: {"b": {"x": 1, "y": 2}}
    // patched with {"b": {"x": 5}} becomes {"b": {"x": 5}}. A null in the patch is stored as null
    // and does not remove the key.
    if (!is_protected(kind, key)) record[key] = value;
  }
}

// Reads from the held text rather than the pending edits, so a hook sees the school's documents as
// they were before this write.
json::array HeldRecords::own_documents() const { return read.documents(org_positions(read, caller.company_id)); }

Result<json::object> create_record(const AppState& app, const Caller& caller, const RecordKind& kind,
                                   const json::value& input) {
  if (!input.is_object()) return fail(payload_text(kind));
  OAK_ASSIGN_OR_RETURN(json::object document, build_record(app, caller, kind, input.get_object()));

  // Declared outside the callbacks because the edit fills it, then the queue step, the later hooks
  // and the answer all read it.
  json::value stored;
  OAK_TRY(modify_collection(
      app.db_dir(), kind.collection, read_fields(kind, false, kind.check_insert != nullptr),
      [&](const CollectionText& read, DocumentEdits& edits) -> Result<WriteBack> {
        json::object record = document;
        // Checked while the collection is held, so what the hook finds still applies when the
        // record is appended. A failure returns before any edit is made.
        if (kind.check_insert != nullptr) OAK_TRY(kind.check_insert(HeldRecords{app, caller, read, {}}, record));
        stored = std::move(record);
        edits.append(stored);
        return WriteBack::yes;
      },
      {.after_write = [&] { queue_change(app, caller, kind, RecordChange::created, stored, {}); }}));
  after_write(app, caller, kind, RecordChange::created, stored);
  OAK_TRY(follow_write(app, caller, kind, RecordChange::created, stored));
  return stored.get_object();
}

Result<json::value> update_record(const AppState& app, const Caller& caller, const RecordKind& kind,
                                  std::string_view id, const json::value& input) {
  // The order of checks decides which error wins. For an unknown id and a payload that is not an
  // object, a kind checking first answers not found, and the others answer with the patch text. A
  // before_prepare kind still reports not found ahead of any enumeration or hook failure.
  OAK_TRY(check_exists(app, caller, kind, id, ExistenceCheck::first));
  if (!input.is_object()) return fail(patch_text(kind));
  OAK_TRY(check_exists(app, caller, kind, id, ExistenceCheck::before_prepare));
  OAK_ASSIGN_OR_RETURN(json::object patch, build_patch(app, caller, kind, input.get_object()));

  json::value updated;
  OAK_TRY(modify_collection(
      app.db_dir(), kind.collection, read_fields(kind, true, kind.after_merge != nullptr),
      [&](const CollectionText& read, DocumentEdits& edits) -> Result<WriteBack> {
        OAK_ASSIGN_OR_RETURN(const std::vector<std::size_t> positions, own_positions(read, caller, kind, id));
        const json::value stored = read.document(positions.front());
        // The stored value stays untouched beside the merged copy, so after_merge can compare the
        // record before and after the patch.
        json::value record = stored;
        merge_patch(kind, patch, record.get_object());
        if (kind.after_merge != nullptr) {
          OAK_TRY(kind.after_merge(HeldRecords{app, caller, read, id, &stored}, record.get_object()));
        }
        edits.replace(positions.front(), record);
        updated = std::move(record);
        return WriteBack::yes;
      },
      {.after_write = [&] {
        // The answer is the record as stored, with the version the store gave it.
        if (updated.is_object()) take_raised_version(app.db_dir(), kind.collection, updated.get_object());
        // Queued after the raised version is taken, so the synchronised document carries the same
        // version as the answer.
        queue_change(app, caller, kind, RecordChange::updated, updated, id);
      }}));
  after_write(app, caller, kind, RecordChange::updated, updated);
  OAK_TRY(follow_write(app, caller, kind, RecordChange::updated, updated));
  return updated;
}

Status delete_record(const AppState& app, const Caller& caller, const RecordKind& kind, std::string_view id) {
  // Only the first check point applies, as a delete has no payload to judge. For other kinds, a
  // missing record is reported by own_positions inside the write.
  OAK_TRY(check_exists(app, caller, kind, id, ExistenceCheck::first));
  json::value removed;
  OAK_TRY(modify_collection(
      app.db_dir(), kind.collection, read_fields(kind, true, kind.check_delete != nullptr),
      [&](const CollectionText& read, DocumentEdits& edits) -> Result<WriteBack> {
        OAK_ASSIGN_OR_RETURN(const std::vector<std::size_t> positions, own_positions(read, caller, kind, id));
        // Copied out before the removal, because check_delete, the queue and the later hook all
        // need the document. With duplicates, the first one stands for them all.
        removed = read.document(positions.front());
        if (kind.check_delete != nullptr) OAK_TRY(kind.check_delete(HeldRecords{app, caller, read, id}, removed));
        for (std::size_t position : positions) edits.remove(position);
        // Despite its name, this hook runs before the write is carried out: a failure returns
        // instead of WriteBack::yes and stops the delete.
        if (kind.after_delete != nullptr) OAK_TRY(kind.after_delete(app, caller, id));
        return WriteBack::yes;
      },
      {.after_write = [&] { queue_change(app, caller, kind, RecordChange::deleted, removed, id); }}));
  // A delete ends with this hook alone; follow_write is called only for creates and updates.
  after_write(app, caller, kind, RecordChange::deleted, removed);
  return {};
}

Result<std::optional<json::object>> lookup_record(const AppState& app, const Caller& caller, const RecordKind& kind,
                                                  std::string_view id) {
  // Only the record found is made a value: the others stay text.
  constexpr std::string_view kIdField[] = {"_id"};
  OAK_ASSIGN_OR_RETURN(const std::shared_ptr<const CollectionText> read,
                       read_collection_text(app.db_dir(), kind.collection, kIdField));
  const std::vector<std::size_t> positions = org_document_positions(*read, caller.company_id, id);
  // An empty optional means the caller's school has no such record, which stays distinct from a
  // store that could not be read.
  if (positions.empty()) return std::optional<json::object>();
  return std::optional<json::object>(std::move(read->document(positions.front()).get_object()));
}

Result<json::object> get_record(const AppState& app, const Caller& caller, const RecordKind& kind,
                                std::string_view id) {
  OAK_ASSIGN_OR_RETURN(std::optional<json::object> record, lookup_record(app, caller, kind, id));
  if (!record) return fail(not_found_text(kind));
  return std::move(*record);
}

json::value find_record(const AppState& app, const Caller& caller, const RecordKind& kind, std::string_view id) {
  auto record = get_record(app, caller, kind, id);
  // A missing record and a failed read both become null, so use get_record where the difference
  // matters.
  return record ? json::value(std::move(*record)) : json::value(nullptr);
}

Result<json::array> list_records(const AppState& app, const Caller& caller, const RecordKind& kind) {
  return list_org_documents(app, kind.collection, caller.company_id);
}

Result<json::object> count_records(const AppState& app, const Caller& caller, const RecordKind& kind,
                                   std::string_view field, std::span<const std::string_view> values) {
  OAK_ASSIGN_OR_RETURN(json::array records, list_records(app, caller, kind));
  json::object counts;
  // Starting each value at zero puts it in the answer even when no record holds it, and makes
  // these keys the only texts counted below.
  for (std::string_view value : values) counts[value] = 0;
  for (const json::value& record : records) {
    const json::object* object = record.if_object();
    const json::value* text = object != nullptr ? object->if_contains(field) : nullptr;
    if (text == nullptr || !text->is_string()) continue;
    if (json::value* count = counts.if_contains(text->get_string())) *count = count->to_number<std::int64_t>() + 1;
  }
  // Written last and taken from the full list, so it includes records without a counted text:
  // paid, paid, due, void with values paid and due give paid 2, due 1, total 4.
  counts["total"] = static_cast<std::int64_t>(records.size());
  return counts;
}

}  // namespace oak
