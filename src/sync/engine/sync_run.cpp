/*
 * Carries out one whole synchronisation for a school, and separately tries a connection without
 * moving records. run_sync reads the settings, takes the single-run flag in the shared SyncState,
 * and lets run_sync_cycle move the records while CycleCounters gathers the totals. The follow-up
 * of arrived records is tried once per run, inside a full run or after the client is gone. Once
 * the flag is taken, no return leaves before end_run; the outcome then goes to the state, and a
 * failure to the log too.
 */
#include "sync/engine/sync_run.hpp"

#include <optional>

#include "core/school_membership.hpp"
#include "json/json_members.hpp"
#include "store/collection_store.hpp"
#include "sync/settings/database_settings.hpp"
#include "store/collection_names.hpp"
#include "encryption/secret_envelope.hpp"
#include "sync/engine/arrival_follow_ups.hpp"
#include "sync/engine/device_clock.hpp"
#include "sync/engine/remote_client.hpp"
#include "sync/engine/queue_phase.hpp"
#include "sync/engine/sync_cycle.hpp"
#include "sync/engine/sync_log.hpp"
#include "sync/engine/sync_state.hpp"

namespace oak {
namespace {

constexpr std::uint64_t kDefaultTimeoutMs = 10000;
constexpr std::uint64_t kDefaultRetries = 5;

// A saved credential, decrypted: the user name or password a run uses when
// the connection string names no user; an empty or missing one is "".
Result<std::string> saved_secret(const json::object& settings, std::string_view key) {
  return decrypt_secret(text_member_or(settings, key, ""));
}

// Opens nothing: an address that does not resolve or a credential that does not decrypt fails
// here, before a client exists. run_sync passes no override; only the connection test may.
Result<RemoteOptions> remote_options(const json::object& settings, std::optional<std::string_view> override_uri) {
  RemoteOptions options;
  OAK_ASSIGN_OR_RETURN(options.uri, resolve_mongo_uri(settings, override_uri));
  options.server_selection_timeout_ms = settings_count(settings, "connectionTimeoutMs", kDefaultTimeoutMs);
  OAK_ASSIGN_OR_RETURN(options.username, saved_secret(settings, "mongoUsernameEncrypted"));
  OAK_ASSIGN_OR_RETURN(options.password, saved_secret(settings, "mongoPasswordEncrypted"));
  return options;
}

}  // namespace

Result<SyncRunResult> run_sync(const std::filesystem::path& data_root, std::string_view org_id,
                               SyncDirection direction) {
  const json::object settings = load_database_settings(data_root, org_id);
  // A missing mode counts as local. This and a failure of the options return before the flag is
  // taken, so neither is recorded in the state or the log.
  if (text_member_or(settings, "mode", "local") == "local") return fail("MongoDB sync is disabled in local-only mode");
  OAK_ASSIGN_OR_RETURN(RemoteOptions options, remote_options(settings, std::nullopt));

  SyncState& state = sync_state();
  // A refused call must leave without end_run, which would end the run that holds the flag.
  if (!state.try_begin_run()) return fail("Sync already in progress");
  // Cleared only once the flag is held; earlier, it could wipe out a cancel meant for the run in
  // progress.
  state.reset_cancel();
  const auto start = sync_clock().monotonic();
  CycleParams params{.database_name = text_member_or(settings, "databaseName", "starlingoak"),
                     .direction = direction,
                     .db_dir = db_dir_path(data_root),
                     .org_id = std::string(org_id),
                     .collection_prefix = text_member_or(settings, "collectionPrefix", ""),
                     .retry_limit = settings_count(settings, "retryAttempts", kDefaultRetries),
                     .cancel = &state.cancel_flag()};
  CycleCounters counters;
  // The school's settings before the run, for what the pull changes in them.
  std::optional<json::object> settings_before;
  // Read before the cycle, since the pull may replace the stored settings. For a push, or when
  // none are found, params.settings_before stays null.
  if (direction != SyncDirection::push) {
    if (auto stored = stored_settings_of(params.db_dir, org_id)) settings_before = std::move(*stored);
  }
  params.settings_before = settings_before ? &*settings_before : nullptr;
  // A run that failed half-way may have pulled records too; a push finishes
  // what an earlier run's note left to follow. A follow-up that fails fails
  // the run, its note kept for the next run or start.
  bool followed_up = false;
  const auto follow_up = [&]() -> Status {
    // Set before the work, so a follow-up that fails inside the run is not tried a second time
    // below.
    followed_up = true;
    Status followed = follow_up_arrivals(data_root, org_id, params.settings_before, direction != SyncDirection::push);
    if (followed) return {};
    return fail("figures after pull failed: " + followed.error() +
                " (the records are stored; they are made again at the next run or start)");
  };
  // The lambda catches the early returns of the macros, so a failure at any step still reaches
  // end_run, and the client is gone by then.
  Status outcome = [&]() -> Status {
    OAK_ASSIGN_OR_RETURN(auto client, RemoteClient::open(options));
    note_server_clock(*client, params.db_dir, org_id, direction_text(direction));
    // Comes before the cycle, whose queue phase runs in this direction only; its result is
    // dropped, so a failure here does not stop the run.
    if (direction == SyncDirection::full) (void)release_stranded_queue_entries(params.db_dir, org_id);
    OAK_TRY(run_sync_cycle(*client, params, counters));
    if (direction != SyncDirection::full) return {};
    // What the pull's follow-ups write leaves in this same run, so no other
    // device corrects the same difference again before it is sent.
    const BeforeFollowUps before = before_follow_ups(params);
    // Must follow the snapshot, which itself must follow the cycle: taken sooner, it would make
    // the pulled records look like follow-up writes.
    OAK_TRY(follow_up());
    send_written_after_pull(*client, params, counters, before);
    return {};
  }();
  state.end_run();
  const std::uint64_t duration = elapsed_ms_since(start);
  // Reached by a push, a pull, and a full run that failed before its own follow-up, even one whose
  // client never opened.
  if (!followed_up) {
    if (Status followed = follow_up(); !followed) {
      // Neither error hides the other: a cancelled run whose follow-up also fails reports "Sync
      // cancelled; figures after pull failed: ...".
      outcome = fail(outcome ? followed.error() : outcome.error() + "; " + followed.error());
    }
  }
  // A collection that failed on its own is only counted by the cycle, so such a run still ends as
  // a success with `failed` above zero.
  if (!outcome) {
    state.record_failure(org_id, outcome.error());
    (void)write_sync_log(params.db_dir, org_id,
                         json::object{{"operation", direction_text(direction)},
                                      {"collection", "*"},
                                      {"status", "failed"},
                                      {"durationMs", duration},
                                      {"error", outcome.error()}});
    return fail(std::move(outcome).error());
  }
  SyncRunResult result{counters.pushed, counters.pulled, counters.failed, counters.conflicts, duration,
                       sync_clock().now_text(), std::move(counters.failed_records),
                       std::move(counters.kept_pupils), std::move(counters.kept_money)};
  // Takes the time from the result, so the state and the caller hold the same one.
  state.record_success(org_id, result.last_sync_at);
  return result;
}

// Does not take the run flag, so it can work beside a run. Options that cannot be built are
// returned as an error, while a failed open or ping is a normal answer with `success` false.
Result<json::object> test_database_connection(const std::filesystem::path& data_root, std::string_view org_id,
                                              std::optional<std::string_view> override_uri) {
  const json::object settings = load_database_settings(data_root, org_id);
  OAK_ASSIGN_OR_RETURN(RemoteOptions options, remote_options(settings, override_uri));
  options.connect_timeout_ms = options.server_selection_timeout_ms;
  // Started after the credentials are decrypted, so the latency covers opening the client and the
  // ping.
  const auto start = sync_clock().monotonic();
  Status pinged = [&]() -> Status {
    OAK_ASSIGN_OR_RETURN(auto client, RemoteClient::open(options));
    return client->ping();
  }();
  if (!pinged) return json::object{{"success", false}, {"message", pinged.error()}};
  return json::object{{"success", true}, {"message", "Connected successfully"}, {"latencyMs", elapsed_ms_since(start)}};
}

}  // namespace oak
