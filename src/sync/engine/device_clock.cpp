#include "sync/engine/device_clock.hpp"

#include <cstdlib>

#include "core/clock.hpp"
#include "lists/iso_time.hpp"
#include "sync/engine/sync_log.hpp"
#include "sync/engine/sync_state.hpp"

namespace oak {
namespace {

std::int64_t device_now_millis() { return iso_string_to_millis(sync_clock().now_text()).value_or(0); }

// The distance in the largest unit it reaches (days, hours or minutes),
// to the nearest whole one.
std::string distance_text(std::int64_t millis) {
  constexpr std::int64_t kMinute = 60 * 1000, kHour = 60 * kMinute, kDay = 24 * kHour;
  auto count = [&](std::int64_t unit, const char* name) {
    const std::int64_t amount = (millis + unit / 2) / unit;
    return std::to_string(amount) + " " + name + (amount == 1 ? "" : "s");
  };
  if (millis >= kDay) return count(kDay, "day");
  if (millis >= kHour) return count(kHour, "hour");
  return count(kMinute, "minute");
}

}  // namespace

Result<std::optional<ServerClock>> read_server_clock(RemoteClient& client) {
  const std::int64_t before = device_now_millis();
  OAK_ASSIGN_OR_RETURN(const std::optional<std::int64_t> server, client.server_time_millis());
  const std::int64_t after = device_now_millis();
  if (!server) return std::optional<ServerClock>();
  return std::optional<ServerClock>(ServerClock{millis_to_iso_string(*server), before + (after - before) / 2 - *server});
}

std::optional<std::string> clock_warning(const ServerClock& clock) {
  const std::int64_t distance = std::llabs(clock.offset_ms);
  if (distance < kFarClockMs) return std::nullopt;
  return "This device's clock is " + distance_text(distance) + (clock.offset_ms > 0 ? " ahead of" : " behind") +
         " the server's (server time " + clock.server_time +
         "): the times it writes on records (changes, terms begun, pupils joining) are off by as much. Set the "
         "device's date and time right.";
}

void note_server_clock(RemoteClient& client, const std::filesystem::path& db_dir, std::string_view org_id,
                       std::string_view operation) {
  Result<std::optional<ServerClock>> read = read_server_clock(client);
  if (!read || !*read) return;
  const ServerClock& clock = **read;
  if (auto warning = clock_warning(clock)) {
    (void)write_sync_log(db_dir, org_id,
                         json::object{{"operation", operation}, {"collection", "*"}, {"status", "warning"},
                                      {"error", *warning}});
  }
  sync_state().record_server_clock(org_id, clock);
}

}  // namespace oak
