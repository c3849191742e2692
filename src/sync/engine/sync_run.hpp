// Synchronisation runs, the connection test and the
// status. A run is synchronous: it returns when the whole run
// has ended. At most one run exists in the process ("Sync already in
// progress"). Thread-safe; runs meet commands only in the store's locks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.hpp"
#include "json/json.hpp"

namespace oak {

enum class SyncDirection { push, pull, full };
std::string_view direction_text(SyncDirection direction);

// A record a run passed over (refused by the remote database, held by
// another school, too large or too deep to take, ...): counted once in the
// run's `failed` and named in its answer, as in the log.
struct FailedRecord {
  std::string operation;  // "push" or "pull"
  std::string collection;
  std::string document_id;  // logged_document_id
  std::string error;
  std::string spelt = {};  // a remote copy's `_id` as spelt there, where that differs
};

// A pupil a run kept because money was taken for it on some device while
// another deleted it (pupils_kept_for_money.hpp).
struct KeptPupil {
  std::string student_id;
  std::string reason;
};

// Money a run kept for a pupil deleted here of whom no copy is left
// (money_of_deleted_pupils.hpp): named as the till records name the pupil.
struct KeptMoney {
  std::string student_id;
  std::string student_name;
  std::string reason;
};

struct SyncRunResult {
  std::uint64_t pushed = 0;
  std::uint64_t pulled = 0;
  std::uint64_t failed = 0;
  std::uint64_t conflicts = 0;
  std::uint64_t duration_ms = 0;
  std::string last_sync_at;
  std::vector<FailedRecord> failed_records;  // "failedRecords"
  std::vector<KeptPupil> kept_pupils;        // "keptPupils"
  std::vector<KeptMoney> kept_money;         // "keptMoney"
};
json::object to_json(const SyncRunResult& result);

// One run for the organisation, from its stored settings. Fails with the
// settings' texts, "Sync already in progress", "Sync cancelled" (a cancelled
// run, through the failure path), or the client's text for a connection
// string that does not parse.
Result<SyncRunResult> run_sync(const std::filesystem::path& data_root, std::string_view org_id,
                               SyncDirection direction);

// Sets the cancel flag; a run notices it before its next change, collection,
// chunk or page. Answers {"cancelled": true}.
json::object cancel_sync();

// The connection string: a non-empty override as given; else the decrypted
// `mongoUriEncrypted`; "No MongoDB connection string configured" when empty.
Result<std::string> resolve_mongo_uri(const json::object& settings, std::optional<std::string_view> override_uri);

// The connection test: {success, message, latencyMs} or {success false,
// message}; fails before the attempt with the settings' texts.
Result<json::object> test_database_connection(const std::filesystem::path& data_root, std::string_view org_id,
                                              std::optional<std::string_view> override_uri);

// The SyncStatus of the organisation, with the server's time its last run
// read (`serverTime`, `clockOffsetMs`: the device's clock less the server's)
// and `clockWarning` when the device's clock is off (device_clock.hpp).
json::object sync_status(const std::filesystem::path& data_root, std::string_view org_id, bool internet_online);

// A settings value read as a JSON integer of 0 or more, else `fallback`.
std::uint64_t settings_count(const json::object& settings, std::string_view key, std::uint64_t fallback);

}  // namespace oak
