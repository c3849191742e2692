/*
 * Holds what sync runs leave behind in memory: the run and cancel flags are atomics on the one
 * SyncState, while each organisation's outcomes sit in maps behind a single mutex. A caller that
 * gets true from try_begin_run must call end_run, or every later attempt is refused. The
 * replaceable clock is apart from this, under a mutex of its own, and elapsed_ms_since measures by
 * it.
 */
#include "sync/engine/sync_state.hpp"

#include <map>
#include <mutex>
#include <thread>

#include "core/clock.hpp"

namespace oak {
namespace {

struct OrgOutcomes {
  // Guards all three maps. It is not recursive, so a method that holds it must not call another
  // that takes it.
  std::mutex mutex;
  std::map<std::string, std::string, std::less<>> last_at;
  // Has an entry only while the organisation's latest recorded outcome is a failure.
  std::map<std::string, std::string, std::less<>> last_error;
  std::map<std::string, ServerClock, std::less<>> server_clock;
};

OrgOutcomes& outcomes() {
  static OrgOutcomes instance;
  return instance;
}

std::optional<std::string> find_text(const std::map<std::string, std::string, std::less<>>& map,
                                     std::string_view org_id) {
  auto found = map.find(org_id);
  if (found == map.end()) return std::nullopt;
  return found->second;
}

std::mutex clock_mutex;

SyncClock real_clock() {
  return {
      [] { return std::chrono::steady_clock::now(); },
      [](std::chrono::milliseconds wait) { std::this_thread::sleep_for(wait); },
      [] { return now_iso_string(); },
  };
}

// Callers hold clock_mutex while they use the reference to read or replace the clock.
SyncClock& current_clock() {
  static SyncClock clock = real_clock();
  return clock;
}

}  // namespace

bool SyncState::try_begin_run() {
  bool expected = false;
  // Test and set are one atomic step, so of two callers arriving together exactly one gets true.
  return in_progress_.compare_exchange_strong(expected, true);
}

void SyncState::end_run() { in_progress_.store(false); }

void SyncState::record_success(std::string_view org_id, std::string at) {
  std::lock_guard lock(outcomes().mutex);
  outcomes().last_at.insert_or_assign(std::string(org_id), std::move(at));
  outcomes().last_error.erase(std::string(org_id));
}

void SyncState::record_failure(std::string_view org_id, std::string error) {
  std::lock_guard lock(outcomes().mutex);
  // The last successful time stays, so a status can show both when a run last worked and why the
  // latest failed.
  outcomes().last_error.insert_or_assign(std::string(org_id), std::move(error));
}

std::optional<std::string> SyncState::last_sync_at(std::string_view org_id) const {
  std::lock_guard lock(outcomes().mutex);
  return find_text(outcomes().last_at, org_id);
}

std::optional<std::string> SyncState::last_sync_error(std::string_view org_id) const {
  std::lock_guard lock(outcomes().mutex);
  return find_text(outcomes().last_error, org_id);
}

void SyncState::record_server_clock(std::string_view org_id, ServerClock clock) {
  std::lock_guard lock(outcomes().mutex);
  outcomes().server_clock.insert_or_assign(std::string(org_id), std::move(clock));
}

std::optional<ServerClock> SyncState::server_clock(std::string_view org_id) const {
  std::lock_guard lock(outcomes().mutex);
  auto found = outcomes().server_clock.find(org_id);
  if (found == outcomes().server_clock.end()) return std::nullopt;
  return found->second;
}

void SyncState::reset() {
  std::lock_guard lock(outcomes().mutex);
  outcomes().last_at.clear();
  outcomes().last_error.clear();
  outcomes().server_clock.clear();
  cancel_.store(false);
}

SyncState& sync_state() {
  static SyncState state;
  return state;
}

const SyncClock& sync_clock() {
  std::lock_guard lock(clock_mutex);
  return current_clock();
}

void set_sync_clock(SyncClock clock) {
  std::lock_guard lock(clock_mutex);
  SyncClock real = real_clock();
  // Gaps are filled from the real clock, not the current one: an empty SyncClock restores the real
  // clock whole, and no member is left empty to throw when called.
  current_clock() = {clock.monotonic ? clock.monotonic : real.monotonic, clock.sleep ? clock.sleep : real.sleep,
                     clock.now_text ? clock.now_text : real.now_text};
}

std::uint64_t elapsed_ms_since(std::chrono::steady_clock::time_point start) {
  const auto elapsed = sync_clock().monotonic() - start;
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
  // A replaced clock may step back; a negative span gives 0 instead of wrapping to a huge unsigned
  // number.
  return ms < 0 ? 0 : static_cast<std::uint64_t>(ms);
}

}  // namespace oak
