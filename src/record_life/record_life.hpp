// The common life of an organisation's records, written once: a RecordKind
// says what differs (collection, messages, how a create reads the payload,
// required fields, enumerated defaults, protected keys, hooks by phase) and
// the generic create, update, delete, get, list and count do the rest; every
// change is queued for synchronisation. Every one takes the Caller and works only on the
// caller's organisation: a record of another school is "not found", never
// read or changed. Every change is one read-modify-write of the collection
// (modify_collection), so nothing written in between is lost. It is decided
// on the collection's read without a tree: only the record changed becomes a
// value, every other document is written back as the bytes it was read as.
//
// Messages are built from the record word unless the kind names them:
// "Invalid student payload", "Invalid student patch", "Student not found",
// "firstName is required".
//
// The hooks, by phase:
//   before the hold   prepare (create and update), derive and derive_stamped
//                     (a create built from fields): they may read other
//                     collections; a failure ends the command, nothing written;
//   inside the hold   check_insert, after_merge, check_delete, after_delete:
//                     they see the collection as it is held, so a uniqueness,
//                     capacity or delete guard cannot be raced, and what
//                     after_delete changes is written with the delete; a
//                     failure writes nothing;
//   after the write   after_write (the collection let go: side effects that
//                     never fail the command).
// Thread-safe.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "core/caller.hpp"
#include "json/json.hpp"

namespace oak {

class CollectionText;

// An enumerated field and the value a create fills in when it is missing.
struct FieldDefault {
  std::string_view key;
  std::string_view value;
};

// How a create built from fields reads one field of the payload.
enum class PayloadRule {
  trimmed_text,       // a text not blank after trimming, stored trimmed; else `message`
  non_empty_text,     // a non-empty text, stored as given; else `message`
  one_of,             // a text among `values`; else `message`
  one_of_or_default,  // a text among `values`, else `fallback` (no failure)
  text_or_default,    // any text as given, else `fallback`
  number_or_default,  // any JSON number, stored as a double, else `fallback_number`
  accepted,           // a value `accepts` admits, stored as given; else `message`
};

struct PayloadField {
  std::string_view key;
  PayloadRule rule;
  std::string_view message = {};
  std::span<const std::string_view> values = {};
  std::string_view fallback = {};
  double fallback_number = 0;
  bool (*accepts)(const json::value* given) = nullptr;  // null when the payload lacks the key
};

// An enumerated text a patch may carry: a text outside `values` fails with
// `message` before the collection is read; a value of another type is stored
// unchecked.
struct PatchEnumeration {
  std::string_view key;
  std::span<const std::string_view> values;
  std::string_view message;
};

// What a create stores.
enum class CreateShape {
  // The payload's members with `_id` and `orgId` stamped in their places (or
  // last), then the prepare hook, the defaults, `createdAt` and `updatedAt`.
  whole_payload,
  // The payload's members as the prepare hook leaves them, then `orgId` and a
  // new `_id` (in their places or last), then `createdAt` when it is missing.
  payload_then_ids,
  // The payload's members without its `_id`, `orgId` stamped (in its place or
  // last), then the prepare hook, the defaults, `createdAt`, `updatedAt` and
  // a new `_id` last: new keys go at the end.
  payload_then_stamps,
  // `_id`, `orgId`, the `fields` in their order, the derive hook, `recordedBy`,
  // `createdAt`, `updatedAt`, the derive_stamped hook, then each optional key
  // the payload holds with a value other than null.
  from_fields,
};

// Which time stamps the generic life writes.
enum class TimeStamps {
  // A create stamps `createdAt` and `updatedAt`; an update renews `updatedAt`
  // and never patches `createdAt`.
  kept,
  // Only a payload_then_ids create's missing `createdAt`; the kind's hooks
  // stamp the rest, and a patch may carry `createdAt` unless it is protected.
  by_kind,
};

// When an update or delete finds out that the record is not the caller's.
enum class ExistenceCheck {
  // Inside the write, once the patch passed every check.
  in_write,
  // Once the patch is known to be an object, before the enumerations and the
  // prepare hook judge it: a wrong id is always "<Word> not found".
  before_prepare,
  // Before anything else, the patch's shape included (a delete too).
  first,
};

enum class RecordChange { created, updated, deleted };

// What a hook inside the hold sees: the collection as held, read without a
// tree (its `held_fields` indexed, see store/collection_text.hpp), the id of the
// record changed (empty for a create) and, for an update, the record as
// stored before the patch.
struct HeldRecords {
  const AppState& app;
  const Caller& caller;
  const CollectionText& read;
  std::string_view id;
  const json::value* stored = nullptr;

  // The caller's records as held, as values in stored order: for a hook that
  // must see whole records (a clash test); the other schools' stay text.
  json::array own_documents() const;
};

// The patch text of the kinds whose patch that is not an object fails with
// the same words whatever the record.
inline constexpr std::string_view kInvalidPatchText = "Invalid patch";

struct RecordKind {
  std::string_view collection;
  std::string_view word;  // lower case, as in "Invalid student payload"
  // What "<name> not found" names when it is not the word ("Health record").
  std::string_view not_found_name = {};
  // The texts for a payload or patch that is not an object, when they are not
  // "Invalid <word> payload" and "Invalid <word> patch".
  std::string_view payload_message = {};
  std::string_view patch_message = {};

  CreateShape shape = CreateShape::whole_payload;
  // from_fields: the fields a create checks and builds, in their order.
  std::span<const PayloadField> fields = {};
  // Texts a create needs, not blank after trimming: "<key> is required".
  std::span<const std::string_view> required_fields = {};
  std::span<const FieldDefault> defaults = {};
  // from_fields: copied last, in this order, when the payload holds them with
  // a value other than null and the record does not hold them yet.
  std::span<const std::string_view> optional_keys = {};
  // Keys a patch never copies, beside `_id` and `orgId` (and `createdAt`
  // while the stamps are kept).
  std::span<const std::string_view> protected_keys = {};
  std::span<const PatchEnumeration> patch_enumerations = {};
  // The fields the hooks inside the hold read from the held read's index
  // (a number issued unlike every one held), besides the organisation's.
  std::span<const std::string_view> held_fields = {};
  TimeStamps stamps = TimeStamps::kept;
  ExistenceCheck existence = ExistenceCheck::in_write;

  // Before the hold: shapes the record a create stores (whole_payload: the
  // payload with `_id` and `orgId` stamped; payload_then_ids: the payload; it
  // may be rebuilt), or the patch an update copies.
  Status (*prepare)(const AppState& app, const Caller& caller, RecordChange change, json::object& document) = nullptr;
  // from_fields, before the hold: keys derived once the fields are built, and
  // ones that go after the time stamps.
  Status (*derive)(const AppState& app, const Caller& caller, const json::object& input,
                   json::object& document) = nullptr;
  Status (*derive_stamped)(const AppState& app, const Caller& caller, const json::object& input,
                           json::object& document) = nullptr;

  // Inside the hold: the new record against the collection, before it goes
  // in (a uniqueness test); it may settle what the held records decide (a
  // number issued unlike every one held).
  Status (*check_insert)(const HeldRecords& held, json::object& document) = nullptr;
  // Inside the hold, once an update's patch is copied: the rules that read the
  // record as patched (names refreshed, counts brought back into range, a
  // number issued, a clash test).
  Status (*after_merge)(const HeldRecords& held, json::object& record) = nullptr;
  // Inside the hold, before the record is removed: a delete's guard.
  Status (*check_delete)(const HeldRecords& held, const json::value& record) = nullptr;

  // Inside the hold, once the record is removed: follow-ups in collections
  // later in the lock order (records that go with it). They are written
  // together with the delete; a failure fails the delete and writes nothing.
  Status (*after_delete)(const AppState& app, const Caller& caller, std::string_view id) = nullptr;
  // After a successful write: side effects that must never fail the command
  // (mirrors, postings, audit entries); they report their own failures with
  // report_side_effect_failure (core/side_effect_failure.hpp).
  void (*after_write)(const AppState& app, const Caller& caller, RecordChange change,
                      const json::value& document) = nullptr;
  // Then, for a create or an update: the follow-ups that belong to the change
  // itself (the ledger's posting of the record). A failure fails the command,
  // so inside a command's commit nothing of it is stored.
  Status (*follow_write)(const AppState& app, const Caller& caller, RecordChange change,
                         const json::value& document) = nullptr;
};

// Builds the record as the kind's shape says and stores it last; gives it as
// stored. Fails with the payload message, "<key> is required", a field's
// message, a hook's text or the store's text; nothing is written then.
Result<json::object> create_record(const AppState& app, const Caller& caller, const RecordKind& kind,
                                   const json::value& input);

// Copies every member of the patch except the protected keys into the record
// with `id`, renews `updatedAt` while the stamps are kept; gives the record as
// stored. Fails with the patch message, an enumeration's message, "<Word> not
// found", a hook's or the store's text.
Result<json::value> update_record(const AppState& app, const Caller& caller, const RecordKind& kind,
                                  std::string_view id, const json::value& input);

// Removes every record of the organisation with `id` (text or "$oid" form).
// Fails with "<Word> not found", the guard's text or the store's text.
Status delete_record(const AppState& app, const Caller& caller, const RecordKind& kind, std::string_view id);

// The record with `id`. Fails with "<Word> not found" or the store's text.
Result<json::object> get_record(const AppState& app, const Caller& caller, const RecordKind& kind,
                                std::string_view id);

// The record with `id`, or null when there is none or it cannot be read.
json::value find_record(const AppState& app, const Caller& caller, const RecordKind& kind, std::string_view id);

// The record with `id`, or none when the organisation has none. Fails with
// the store's text, so an unreadable file is never answered as no record.
Result<std::optional<json::object>> lookup_record(const AppState& app, const Caller& caller, const RecordKind& kind,
                                                  std::string_view id);

// The organisation's records in stored order.
Result<json::array> list_records(const AppState& app, const Caller& caller, const RecordKind& kind);

// {value: how many records have that text in `field`, ..., total}, in the
// order of `values`.
Result<json::object> count_records(const AppState& app, const Caller& caller, const RecordKind& kind,
                                   std::string_view field, std::span<const std::string_view> values);

// Copies every member of the patch except the kind's protected keys into the
// record (`_id`, `orgId`, `createdAt` while the stamps are kept, `recordedBy`
// for a create built from fields, then the kind's `protected_keys`): the
// patch rule of update_record, for a kind that writes its own updates.
void merge_patch(const RecordKind& kind, const json::object& patch, json::object& record);

// "<Word> not found" (or "<not_found_name> not found") for the kind.
std::string not_found_text(const RecordKind& kind);

// The generic life of one kind as plain functions, for command rows to bind:
// bind<&create_of<kExamKind>>(...).
template <const RecordKind& Kind>
Result<json::object> create_of(const AppState& app, const Caller& caller, const json::value& input) {
  return create_record(app, caller, Kind, input);
}
template <const RecordKind& Kind>
Result<json::value> update_of(const AppState& app, const Caller& caller, std::string_view id,
                              const json::value& patch) {
  return update_record(app, caller, Kind, id, patch);
}
// The update for rows that answer null once the record is changed.
template <const RecordKind& Kind>
Status change_of(const AppState& app, const Caller& caller, std::string_view id, const json::value& patch) {
  OAK_TRY(update_record(app, caller, Kind, id, patch));
  return {};
}
template <const RecordKind& Kind>
Status delete_of(const AppState& app, const Caller& caller, std::string_view id) {
  return delete_record(app, caller, Kind, id);
}
// The delete for rows that answer true once the record is gone.
template <const RecordKind& Kind>
Result<bool> remove_of(const AppState& app, const Caller& caller, std::string_view id) {
  OAK_TRY(delete_record(app, caller, Kind, id));
  return true;
}
template <const RecordKind& Kind>
Result<json::object> get_of(const AppState& app, const Caller& caller, std::string_view id) {
  return get_record(app, caller, Kind, id);
}
template <const RecordKind& Kind>
json::value find_of(const AppState& app, const Caller& caller, std::string_view id) {
  return find_record(app, caller, Kind, id);
}
template <const RecordKind& Kind>
Result<std::optional<json::object>> lookup_of(const AppState& app, const Caller& caller, std::string_view id) {
  return lookup_record(app, caller, Kind, id);
}

}  // namespace oak
