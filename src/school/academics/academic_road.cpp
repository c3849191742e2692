/*
 * Turns a payload into a stored record, or merges a patch into one, with the kind's tables and
 * hooks deciding the details. A create builds the whole document before modify_collection is
 * called, so a bad field or a failed derive_main never reaches the collection. An update checks
 * the patch first, then finds and merges the record inside the write. The closures given to
 * modify_collection return a failure or WriteBack::yes, and the after_write closures queue the
 * change for synchronisation from the same local document the caller gets back.
 */
#include "school/academics/academic_road.hpp"

#include <algorithm>

#include "core/ids.hpp"
#include "db/collection_store.hpp"
#include "lists/filters.hpp"
#include "platform/text.hpp"
#include "store_util/school_changes.hpp"
#include "store_util/org_documents.hpp"

namespace oak {
namespace {

bool is_listed(std::span<const std::string_view> values, std::string_view text) {
  return std::find(values.begin(), values.end(), text) != values.end();
}

const json::value* member(const json::object& object, std::string_view key) { return object.if_contains(key); }

// Sets the field's key in `document` or fails with its message, leaving the key unset. A missing
// key and a value of the wrong type are treated alike: the strict rules fail, the `_or_default`
// rules store the fallback.
Status build_main_field(const MainField& field, const json::object& input, json::object& document) {
  const json::value* given = member(input, field.key);
  const bool is_text = given != nullptr && given->is_string();
  switch (field.rule) {
    case FieldRule::trimmed_text: {
      // The UTF-8 test comes before the trim, so the trim works on well-formed text.
      if (!is_text || !is_valid_utf8(given->get_string())) return fail(std::string(field.message));
      std::string_view trimmed = trim_unicode_whitespace(given->get_string());
      if (trimmed.empty()) return fail(std::string(field.message));
      document[field.key] = trimmed;
      return {};
    }
    case FieldRule::non_empty_text:
      // Not trimmed here: a text of one space passes and is stored as that space.
      if (!is_text || given->get_string().empty()) return fail(std::string(field.message));
      document[field.key] = *given;
      return {};
    case FieldRule::one_of:
      if (!is_text || !is_listed(field.values, given->get_string())) return fail(std::string(field.message));
      document[field.key] = *given;
      return {};
    case FieldRule::one_of_or_default:
      document[field.key] = is_text && is_listed(field.values, given->get_string()) ? *given : json::value(field.fallback);
      return {};
    case FieldRule::text_or_default:
      document[field.key] = is_text ? *given : json::value(field.fallback);
      return {};
    case FieldRule::number_or_default:
      // Both arms are doubles, so an integer 40 in the payload is stored as 40.0.
      document[field.key] = given != nullptr && given->is_number() ? given->to_number<double>() : field.fallback_number;
      return {};
    case FieldRule::period:
      if (!is_lesson_period(given)) return fail(std::string(field.message));
      document[field.key] = *given;
      return {};
  }
  return {};
}

// A protected key in a patch is skipped without an error, and the rest of the patch still applies.
// `updatedAt` is not listed because the update overwrites it after the merge.
bool is_protected(const AcademicRecordKind& kind, std::string_view key) {
  return key == "_id" || key == "orgId" || key == "createdAt" || key == "recordedBy" ||
         is_listed(kind.protected_keys, key);
}

}  // namespace

bool is_lesson_period(const json::value* value) {
  if (value == nullptr) return false;
  // An integer may be held as signed or unsigned, so both forms are tested: 1 and 12 pass, 0 and
  // 13 do not.
  if (value->is_int64()) return value->get_int64() >= 1 && value->get_int64() <= 12;
  if (value->is_uint64()) return value->get_uint64() >= 1 && value->get_uint64() <= 12;
  return false;  // a fractional number, even 3.0, is no period
}

// Gives null as well when the document is not an object or lacks the key. The pointer refers into
// `document` and is valid only while that stays alive and unchanged.
const json::string* string_member(const json::value& document, std::string_view key) {
  const json::object* object = document.if_object();
  const json::value* value = object != nullptr ? object->if_contains(key) : nullptr;
  return value != nullptr ? value->if_string() : nullptr;
}

Result<json::array> list_academic_records(const AppState& app, const Caller& caller, const AcademicRecordKind& kind) {
  return list_org_documents(app, kind.collection, caller.company_id);
}

Result<json::object> create_academic_record(const AppState& app, const Caller& caller, const AcademicRecordKind& kind,
                                            const json::value& value) {
  if (!value.is_object()) return fail(std::string(kind.payload_message));
  const json::object& input = value.get_object();
  json::object document;
  document["_id"] = new_random_id();
  document["orgId"] = caller.company_id;
  // Fields are built in table order and the first failure ends the create, so a payload with two
  // bad fields reports the earlier one.
  for (const MainField& field : kind.main_fields) OAK_TRY(build_main_field(field, input, document));
  if (kind.derive_main != nullptr) OAK_TRY(kind.derive_main(app, caller, input, document));
  document["recordedBy"] = caller.user_id;
  document["createdAt"] = now_iso_string();
  document["updatedAt"] = now_iso_string();
  if (kind.derive_extra != nullptr) kind.derive_extra(app, caller, input, document);
  // The `contains` test lets keys already built win: a payload cannot replace a main field, a
  // derived key or a stamp by way of an optional key.
  for (std::string_view key : kind.optional_keys) {
    const json::value* given = member(input, key);
    if (given != nullptr && !given->is_null() && !document.contains(key)) document[key] = *given;
  }

  OAK_TRY(modify_collection(
      app.db_dir(), kind.collection,
      [&](json::array& documents) -> Result<WriteBack> {
        // Runs before the append, so the new record is not among `documents` and cannot clash with
        // itself.
        if (kind.check_new != nullptr) OAK_TRY(kind.check_new(caller, document, documents));
        // Stores a copy, since `document` is still needed for the queue and for the answer.
        documents.emplace_back(document);
        return WriteBack::yes;
      },
      {.after_write = [&] { queue_upsert(app, caller.company_id, kind.collection, document); }}));
  return document;
}

Result<json::object> update_academic_record(const AppState& app, const Caller& caller, const AcademicRecordKind& kind,
                                            std::string_view id, const json::value& input) {
  if (!input.is_object()) return fail("Invalid patch");
  const json::object& patch = input.get_object();
  for (const PatchEnumeration& enumeration : kind.patch_enumerations) {
    const json::value* given = member(patch, enumeration.key);
    if (given != nullptr && given->is_string() && !is_listed(enumeration.values, given->get_string())) {
      return fail(std::string(enumeration.message));
    }
  }
  // Sees the patch as sent, including protected keys that the merge will later drop.
  if (kind.check_patch != nullptr) OAK_TRY(kind.check_patch(patch));

  // Declared outside the closure because the queue step and the return value both read it after
  // the merge.
  json::object updated;
  OAK_TRY(modify_collection(
      app.db_dir(), kind.collection,
      [&](json::array& documents) -> Result<WriteBack> {
        auto position = position_by_id(documents, id);
        // Another organisation's record gets the same answer as a missing one, so the caller
        // cannot tell that it exists. The object test must precede get_object below.
        if (!position || !belongs_to_org(documents[*position], caller.company_id) ||
            !documents[*position].is_object()) {
          return fail(std::string(kind.not_found_message));
        }
        // The merge works on a copy. While after_merge runs, `documents` still holds the old
        // version of this record, which is why the hook also gets `id`: a clash test can use it to
        // pass over that entry.
        updated = documents[*position].get_object();
        for (const auto& [key, value] : patch) {
          if (!is_protected(kind, key)) updated[key] = value;
        }
        if (kind.after_merge != nullptr) OAK_TRY(kind.after_merge(app, caller, updated, documents, id));
        // Set after the merge and the hook, so a patch carrying its own `updatedAt` has no effect
        // on the stored stamp.
        updated["updatedAt"] = now_iso_string();
        documents[*position] = updated;
        return WriteBack::yes;
      },
      {.after_write = [&] { queue_upsert(app, caller.company_id, kind.collection, updated); }}));
  return updated;
}

Status delete_academic_record(const AppState& app, const Caller& caller, const AcademicRecordKind& kind,
                              std::string_view id) {
  return modify_collection(
      app.db_dir(), kind.collection,
      [&](json::array& documents) -> Result<WriteBack> {
        // The size before and after tells whether anything was removed; an unchanged size becomes
        // the not-found failure.
        const std::size_t before = documents.size();
        remove_org_document_by_id(documents, caller.company_id, id);
        if (documents.size() == before) return fail(std::string(kind.not_found_message));
        return WriteBack::yes;
      },
      {.after_write = [&] {
        // The hook returns nothing, so it has no status with which to fail the delete.
        if (kind.after_delete != nullptr) kind.after_delete(app, caller, id);
        queue_delete(app, caller.company_id, kind.collection, id);
      }});
}

}  // namespace oak
