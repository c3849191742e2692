// The process-wide state of synchronisation, in memory only and
// empty at start-up: the single-run flag, the cancel flag, and each
// organisation's last successful run time and last error (kept per
// organisation, so one school's status never shows another's error), and the
// server's clock as the school's last run read it. Also
// the clock and sleeper that runs, tests and the background pass use, which
// tests replace. Thread-safe.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace oak {

// The remote database server's time as a run read it, and how far the
// device's clock was from it.
struct ServerClock {
  std::string server_time;     // the server's time as a time text
  std::int64_t offset_ms = 0;  // the device's clock less the server's
};

class SyncState {
 public:
  // Takes the single-run flag; false when a run is already in progress.
  bool try_begin_run();
  void end_run();
  bool in_progress() const { return in_progress_.load(); }

  void request_cancel() { cancel_.store(true); }
  void reset_cancel() { cancel_.store(false); }
  bool cancel_requested() const { return cancel_.load(); }
  const std::atomic<bool>& cancel_flag() const { return cancel_; }

  void record_success(std::string_view org_id, std::string at);
  void record_failure(std::string_view org_id, std::string error);
  std::optional<std::string> last_sync_at(std::string_view org_id) const;
  std::optional<std::string> last_sync_error(std::string_view org_id) const;
  void record_server_clock(std::string_view org_id, ServerClock clock);
  std::optional<ServerClock> server_clock(std::string_view org_id) const;
  // Back to start-up's empty state (tests).
  void reset();

 private:
  std::atomic<bool> in_progress_{false};
  std::atomic<bool> cancel_{false};
};

SyncState& sync_state();

// The time sources of the engine. `monotonic` measures durations; `sleep`
// waits (the background loop); `now_text` gives now_iso_string's text.
struct SyncClock {
  std::function<std::chrono::steady_clock::time_point()> monotonic = {};
  std::function<void(std::chrono::milliseconds)> sleep = {};
  std::function<std::string()> now_text = {};
};
// The process's clock: the steady clock, this_thread::sleep_for, now_iso_string.
const SyncClock& sync_clock();
// Replaces the clock for tests; an empty member keeps the real one.
void set_sync_clock(SyncClock clock);

// Whole milliseconds since `start` by the engine's monotonic clock.
std::uint64_t elapsed_ms_since(std::chrono::steady_clock::time_point start);

}  // namespace oak
