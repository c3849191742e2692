// The signed-in session: "session.json" in the secrets folder mirrored in
// SessionState. A session lives 86,400,000 ms from sign-in and is not renewed
// by use. Thread-safe: the session state has its own lock, and the file is
// replaced atomically.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "base/result.hpp"
#include "core/session_state.hpp"

namespace oak {

constexpr const char* kSessionFileName = "session.json";
constexpr std::int64_t kSessionLifetimeMillis = 86'400'000;

// Older than the lifetime at `now_ms`; a session of exactly that age, or one
// stamped in the future, is still valid.
bool is_session_expired(const StoredSession& session, std::int64_t now_ms);

// Writes the file first, then makes the session current: inside a command,
// once the command's commit has written the file. A write failure leaves the
// state unchanged.
Status write_session(const std::filesystem::path& secrets_dir, SessionState& session, std::string_view user_id,
                     std::string_view email);

// Removes the file when present, then empties the state. A failed removal
// leaves the state unchanged.
Status clear_session(const std::filesystem::path& secrets_dir, SessionState& session);

// A copy of the current session unless it has expired at `now_ms`; an expired
// one stays in the state and on disk.
std::optional<StoredSession> read_session(const SessionState& session, std::optional<std::int64_t> now_ms = {});

// At start-up: fills the state from a valid, unexpired file; deletes an
// expired file; leaves a missing or unreadable one alone. Never fails.
void restore_session(SessionState& session, const std::filesystem::path& secrets_dir,
                     std::optional<std::int64_t> now_ms = {});

}  // namespace oak
