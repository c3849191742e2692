// How far this device's clock is from the remote database server's, read at
// the start of every run: every time the device writes on a record (the
// school's commands stamp `updatedAt`, a term begins, a pupil joins) comes
// from its own clock, so a clock far off is said in the sync log and on the
// Database tab. Thread-safe: pure functions and one read of the server.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "sync/engine/remote_client.hpp"
#include "sync/engine/sync_state.hpp"

namespace oak {

// A clock this far from the server's, or farther, is said to be off.
inline constexpr std::int64_t kFarClockMs = 5 * 60 * 1000;

// The server's time and the device's offset from it (the device's clock
// read by the engine's clock on either side of the request, the middle
// taken); none when the server gives no time. Fails with the driver's text.
Result<std::optional<ServerClock>> read_server_clock(RemoteClient& client);

// "This device's clock is 183 days behind the server's (server time ...):
// ..." when the offset is kFarClockMs or more either way; none otherwise.
std::optional<std::string> clock_warning(const ServerClock& clock);

// A run's reading of the server's clock: kept for the school's status, and
// with a log entry (status "warning", the warning as its error) when the
// device's clock is off. A server that gives no time, or does not answer
// (which the run then meets itself), leaves the last reading.
void note_server_clock(RemoteClient& client, const std::filesystem::path& db_dir, std::string_view org_id,
                       std::string_view operation);

}  // namespace oak
