// The parts of runs that need no remote client: settings reading, the status,
// cancel and the answer forms.
#include "sync/settings/database_settings.hpp"
#include "json/json_members.hpp"
#include "store/collection_store.hpp"
#include "encryption/secret_envelope.hpp"
#include "sync/engine/device_clock.hpp"
#include "sync/engine/sync_run.hpp"
#include "sync/engine/sync_state.hpp"
#include "sync/queue/sync_queue.hpp"

namespace oak {

// The text for `full` comes after the switch, so a value outside the enumerators also reads "full"
// and the function returns on every path.
std::string_view direction_text(SyncDirection direction) {
  switch (direction) {
    case SyncDirection::push: return "push";
    case SyncDirection::pull: return "pull";
    case SyncDirection::full: break;
  }
  return "full";
}

json::object to_json(const SyncRunResult& result) {
  json::array failed_records;
  for (const FailedRecord& record : result.failed_records) {
    // A remote `_id` that is spelt differently there is named in its remote spelling, so the
    // record can be found in that database; otherwise `spelt` is empty and the local id is given.
    failed_records.push_back(json::object{{"operation", record.operation},
                                          {"collection", record.collection},
                                          {"documentId", record.spelt.empty() ? record.document_id : record.spelt},
                                          {"error", record.error}});
  }
  json::array kept_pupils;
  for (const KeptPupil& pupil : result.kept_pupils) {
    kept_pupils.push_back(json::object{{"studentId", pupil.student_id}, {"reason", pupil.reason}});
  }
  json::array kept_money;
  for (const KeptMoney& money : result.kept_money) {
    kept_money.push_back(
        json::object{{"studentId", money.student_id}, {"studentName", money.student_name}, {"reason", money.reason}});
  }
  return {{"pushed", result.pushed},       {"pulled", result.pulled},
          {"failed", result.failed},       {"conflicts", result.conflicts},
          {"durationMs", result.duration_ms}, {"lastSyncAt", result.last_sync_at},
          {"failedRecords", std::move(failed_records)}, {"keptPupils", std::move(kept_pupils)},
          {"keptMoney", std::move(kept_money)}};
}

json::object cancel_sync() {
  // Only raises the flag and returns at once: the answer means the request was noted, not that a
  // run has stopped.
  sync_state().request_cancel();
  return {{"cancelled", true}};
}

// The JSON value may hold a whole number as signed or unsigned, so both kinds are tried. A stored
// 30 gives 30 either way, while -5, 2.5, the string "30" and a missing key give the fallback.
std::uint64_t settings_count(const json::object& settings, std::string_view key, std::uint64_t fallback) {
  const json::value* value = settings.if_contains(key);
  if (value == nullptr) return fallback;
  if (value->is_uint64()) return value->get_uint64();
  if (value->is_int64() && value->get_int64() >= 0) return static_cast<std::uint64_t>(value->get_int64());
  return fallback;
}

Result<std::string> resolve_mongo_uri(const json::object& settings, std::optional<std::string_view> override_uri) {
  // An empty override counts as none given, so the stored secret is used. A non-empty one returns
  // before anything is decrypted, and so works even where the stored secret cannot be read.
  if (override_uri && !override_uri->empty()) return std::string(*override_uri);
  const std::string_view stored = text_member(settings, "mongoUriEncrypted").value_or("");
  // A secret that does not decrypt fails with the decryption's own error, which keeps it apart
  // from the "not configured" answer below.
  OAK_ASSIGN_OR_RETURN(std::string uri, decrypt_secret(stored));
  if (uri.empty()) return fail("No MongoDB connection string configured");
  return uri;
}

// Joins four sources: the stored settings, the queue file, the sizes of the local collections and
// the in-memory outcomes of runs. Outside "local" mode it also tests the connection, so the caller
// waits for that test.
json::object sync_status(const std::filesystem::path& data_root, std::string_view org_id, bool internet_online) {
  const std::filesystem::path db_dir = db_dir_path(data_root);
  const json::object settings = load_database_settings(data_root, org_id);
  const std::string mode = text_member_or(settings, "mode", "local");

  std::uint64_t pending = 0, failed = 0, synced = 0;
  for (const json::value& entry : list_sync_queue(db_dir, org_id)) {
    const json::value* status = entry.is_object() ? entry.get_object().if_contains("status") : nullptr;
    if (status == nullptr || !status->is_string()) continue;
    const std::string_view text = status->get_string();
    // A failed entry counts as pending too, because it is still to be sent. With 3 pending, 2
    // failed and 5 completed entries, pendingCount and queueSize are 5, failedCount is 2 and
    // syncedCount is 5.
    if (text == "pending" || text == "failed") ++pending;
    if (text == "failed") ++failed;
    if (text == "completed") ++synced;
  }
  std::uint64_t total = 0;
  for (std::string_view collection : synced_collections()) {
    // A collection that does not load adds nothing to the total; the status is still given.
    if (auto documents = load_collection(db_dir, collection)) total += documents->size();
  }
  bool connected = false;
  if (mode != "local") {
    auto tested = test_database_connection(data_root, org_id, std::nullopt);
    // A test that could not start and a test that ran and failed both read as not connected; the
    // reason is not passed on here.
    connected = tested && tested->at("success").is_bool() && tested->at("success").get_bool();
  }
  auto text_or_null = [](const std::optional<std::string>& text) {
    return text ? json::value(*text) : json::value(nullptr);
  };
  const json::value* device = settings.if_contains("deviceId");
  const std::optional<ServerClock> clock = sync_state().server_clock(org_id);
  // No warning is possible until a run in this process has recorded the server's clock, so
  // serverTime, clockOffsetMs and clockWarning are all null before that.
  const std::optional<std::string> warning = clock ? clock_warning(*clock) : std::nullopt;
  return {{"mode", mode},
          {"mongoConnected", connected},
          {"internetOnline", internet_online},
          {"lastSyncAt", text_or_null(sync_state().last_sync_at(org_id))},
          {"lastSyncError", text_or_null(sync_state().last_sync_error(org_id))},
          {"pendingCount", pending},
          {"syncedCount", synced},
          {"failedCount", failed},
          {"queueSize", pending},
          {"totalLocalRecords", total},
          {"syncInProgress", sync_state().in_progress()},
          {"deviceId", device ? *device : json::value("")},
          {"serverTime", clock ? json::value(clock->server_time) : json::value(nullptr)},
          {"clockOffsetMs", clock ? json::value(clock->offset_ms) : json::value(nullptr)},
          {"clockWarning", text_or_null(warning)}};
}

}  // namespace oak
