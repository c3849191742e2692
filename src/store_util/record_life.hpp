// The common life of an organisation's records, written once: a RecordKind
// says what differs (collection, record word, required fields, enumerated
// defaults, protected keys, whether changes are queued, two hooks) and the
// generic create, update, delete, get, list and count do the rest. Every one
// takes the Caller and works only on the caller's organisation: a record of
// another school is "not found", never read or changed. Every change is one
// read-modify-write of the collection (modify_collection), so nothing written
// in between is lost.
//
// Messages are built from the record word: "Invalid student payload",
// "Invalid student patch", "Student not found", "firstName is required".
// Thread-safe.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "core/caller.hpp"
#include "json/json.hpp"

namespace oak {

// An enumerated field and the value a create fills in when it is missing.
struct FieldDefault {
  std::string_view key;
  std::string_view value;
};

enum class RecordChange { created, updated, deleted };
enum class SyncChanges { queued, local_only };

struct RecordKind {
  std::string_view collection;
  std::string_view word;  // lower case, as in "Invalid student payload"
  // What "<name> not found" names when it is not the word ("Health record").
  std::string_view not_found_name = {};
  // Texts a create needs, not blank after trimming: "<key> is required".
  std::span<const std::string_view> required_fields = {};
  std::span<const FieldDefault> defaults = {};
  // Keys a patch never copies, beside `_id`, `orgId` and `createdAt`.
  std::span<const std::string_view> protected_keys = {};
  SyncChanges sync = SyncChanges::queued;

  // Before anything is read under the collection's lock: shapes the document
  // a create stores (it arrives as the payload's members with `_id` and
  // `orgId` stamped, and may be rebuilt), or the patch an update copies. A
  // failure ends the command with its text; nothing is written.
  Status (*prepare)(const AppState& app, const Caller& caller, RecordChange change, json::object& document) = nullptr;
  // After a successful write: side effects that must never fail the command
  // (mirrors, postings, audit entries); they report their own failures with
  // report_side_effect_failure.
  void (*after_write)(const AppState& app, const Caller& caller, RecordChange change,
                      const json::value& document) = nullptr;
  // Under the collection's lock, once an update's patch is copied: the rules
  // that read the record as patched (counts brought back into range, a number
  // issued, a time stamped). It cannot fail.
  void (*settle)(json::object& record) = nullptr;
};

// Stamps `_id`, `orgId`, `createdAt` and `updatedAt`, fills the defaults and
// stores the record last; gives it as stored. Fails with "Invalid <word>
// payload" when `input` is not an object, "<key> is required", the prepare
// hook's text or the store's text.
Result<json::object> create_record(const AppState& app, const Caller& caller, const RecordKind& kind,
                                   const json::value& input);

// Copies every member of the patch except the protected keys into the record
// with `id`, renews `updatedAt`; gives the record as stored. Fails with
// "Invalid <word> patch", "<Word> not found", the hook's or the store's text.
Result<json::value> update_record(const AppState& app, const Caller& caller, const RecordKind& kind,
                                  std::string_view id, const json::value& input);

// Removes every record with `id`. Fails with "<Word> not found" or the store's text.
Status delete_record(const AppState& app, const Caller& caller, const RecordKind& kind, std::string_view id);

// The record with `id`. Fails with "<Word> not found" or the store's text.
Result<json::object> get_record(const AppState& app, const Caller& caller, const RecordKind& kind,
                                std::string_view id);

// The organisation's records in stored order.
Result<json::array> list_records(const AppState& app, const Caller& caller, const RecordKind& kind);

// {value: how many records have that text in `field`, ..., total}, in the
// order of `values`.
Result<json::object> count_records(const AppState& app, const Caller& caller, const RecordKind& kind,
                                   std::string_view field, std::span<const std::string_view> values);

// "<Word> not found" (or "<not_found_name> not found") for the kind.
std::string not_found_text(const RecordKind& kind);

// Writes "[area] what: error" on standard error, the one form side effects
// that must not fail a command report in.
void report_side_effect_failure(std::string_view area, std::string_view what, std::string_view error);

}  // namespace oak
