// The one road every academic record command takes (exams, exam results,
// subjects, programme nodes, timetable slots, learning items): the caller's
// organisation only, one read-modify-write of the collection per change
// (modify_collection), the change queued while the collection is still held,
// and the answer as stored. An AcademicRecordKind says, as data, what differs
// between the kinds: collection, messages, the main fields a create checks
// and builds in their order, the enumerations a patch checks before the file
// is read, the optional keys copied last, the keys a patch never touches, and
// a few hooks for the steps that need other collections (name lookups, the
// timetable's clash test, an exam's results).
//
// This does not use the store's RecordKind (store_util/record_life.hpp): the
// academic kinds need a check inside the write (the clash test sees the
// collection as it is held), name lookups after the merge, and messages that
// do not follow one record word ("Invalid LMS payload", "LMS item not found").
//
// Thread-safe; nothing is kept between calls.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "core/caller.hpp"
#include "json/json.hpp"
#include "store_util/record_counts.hpp"

namespace oak {

// How a create reads one main field of the payload.
enum class FieldRule {
  trimmed_text,      // a text not blank after trimming, stored trimmed; else `message`
  non_empty_text,    // a non-empty text, stored as given; else `message`
  one_of,            // a text among `values`; else `message`
  one_of_or_default, // a text among `values`, else `fallback` (no failure)
  text_or_default,   // any text as given, else `fallback`
  number_or_default, // any JSON number, stored as a double, else `fallback_number`
  period,            // a JSON integer from 1 to 12; else `message`
};

struct MainField {
  std::string_view key;
  FieldRule rule;
  std::string_view message = {};
  std::span<const std::string_view> values = {};
  std::string_view fallback = {};
  double fallback_number = 0;
};

// An enumerated text a patch may carry: a text outside `values` fails with
// `message` before the collection is read; a value of another type is stored
// unchecked.
struct PatchEnumeration {
  std::string_view key;
  std::span<const std::string_view> values;
  std::string_view message;
};

struct AcademicRecordKind {
  std::string_view collection;
  std::string_view payload_message;    // "Invalid exam payload"
  std::string_view not_found_message;  // "Exam not found"
  std::span<const MainField> main_fields = {};
  std::span<const PatchEnumeration> patch_enumerations = {};
  // Copied after every other key, in this order, when the payload holds them
  // with a value other than null and the document does not hold them yet.
  std::span<const std::string_view> optional_keys = {};
  // Keys a patch never sets, beside `_id`, `orgId`, `createdAt`, `recordedBy`.
  std::span<const std::string_view> protected_keys = {};

  // Create, right after the main fields (before the time stamps): keys derived
  // from them; a failure ends the create.
  Status (*derive_main)(const AppState&, const Caller&, const json::object& input, json::object& document) = nullptr;
  // Create, after the time stamps and before the optional keys: derived keys
  // that never fail (names looked up, the current term).
  void (*derive_extra)(const AppState&, const Caller&, const json::object& input, json::object& document) = nullptr;
  // Update: a check of the whole patch before the collection is read.
  Status (*check_patch)(const json::object& patch) = nullptr;
  // Update, after the merge and before `updatedAt`: names refreshed, checks of
  // the merged record. `others` is the collection as held, `id` the one updated.
  Status (*after_merge)(const AppState&, const Caller&, json::object& merged, const json::array& others,
                        std::string_view id) = nullptr;
  // Create, inside the write: a check of the new record against the collection.
  Status (*check_new)(const Caller&, const json::object& document, const json::array& documents) = nullptr;
  // Delete, after the write and before the delete is queued, the collection
  // still held: follow-ups in collections later in the lock order.
  void (*after_delete)(const AppState&, const Caller&, std::string_view id) = nullptr;
};

// The organisation's records; a store failure is its text.
Result<json::array> list_academic_records(const AppState& app, const Caller& caller, const AcademicRecordKind& kind);

// Checks and builds the record from `input`, appends it, queues it; gives it
// as stored. Fails with the payload message, a field's message, a hook's text
// or the store's text; nothing is written then.
Result<json::object> create_academic_record(const AppState& app, const Caller& caller, const AcademicRecordKind& kind,
                                            const json::value& input);

// Merges the patch into the record with `id` (null stored as null), renews
// `updatedAt`, queues it; gives it as stored. Fails with "Invalid patch", an
// enumeration's message, the not-found message, a hook's text or the store's.
Result<json::object> update_academic_record(const AppState& app, const Caller& caller, const AcademicRecordKind& kind,
                                            std::string_view id, const json::value& input);

// Removes every record of the organisation with `id` (text or $oid form),
// queues the delete. Fails with the not-found message or the store's text.
Status delete_academic_record(const AppState& app, const Caller& caller, const AcademicRecordKind& kind,
                              std::string_view id);

// A JSON integer from 1 to 12 (a number written 3.0 is not one).
bool is_lesson_period(const json::value* value);
// The create, update and delete of one kind as plain functions, for the
// command rows to bind.
template <const AcademicRecordKind& Kind>
Result<json::object> create_record_of(const AppState& app, const Caller& caller, const json::value& input) {
  return create_academic_record(app, caller, Kind, input);
}
template <const AcademicRecordKind& Kind>
Result<json::object> update_record_of(const AppState& app, const Caller& caller, std::string_view id,
                                      const json::value& patch) {
  return update_academic_record(app, caller, Kind, id, patch);
}
template <const AcademicRecordKind& Kind>
Status delete_record_of(const AppState& app, const Caller& caller, std::string_view id) {
  return delete_academic_record(app, caller, Kind, id);
}

// The value of `key` when it is a JSON string.
const json::string* string_member(const json::value& document, std::string_view key);

}  // namespace oak
