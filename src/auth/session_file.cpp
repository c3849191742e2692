/*
 * Keeps the signed-in session in a file and in the shared SessionState. Signing in replaces the
 * file and fills memory at the commit, signing out clears both, and restoring loads the file into
 * memory. Ordinary reads use memory alone and test expiry each time.
 */
#include "auth/session_file.hpp"

#include "auth/offline_user.hpp"
#include "auth/secret_file.hpp"
#include "store/collection_store.hpp"
#include "json/strict_json.hpp"
#include "json/json_writer.hpp"
#include "core/clock.hpp"

namespace oak {

bool is_session_expired(const StoredSession& session, std::int64_t now_ms) {
  // Computed without overflow for any stored timestamp.
  if (session.timestamp >= now_ms) return false;
  // now_ms is the larger here, so the unsigned difference is exact even for a negative timestamp.
  // An age equal to the lifetime still counts as valid.
  return static_cast<std::uint64_t>(now_ms) - static_cast<std::uint64_t>(session.timestamp) >
         static_cast<std::uint64_t>(kSessionLifetimeMillis);
}

Status write_session(const std::filesystem::path& secrets_dir, SessionState& session, std::string_view user_id,
                     std::string_view email) {
  StoredSession stored{std::string(user_id), std::string(email), now_millis()};
  OAK_TRY(replace_secret_file(secrets_dir / kSessionFileName, to_pretty_json(stored_session_to_json(stored))));
  // Signed in only once the file is: a command that fails after this, or
  // whose commit fails, leaves no session in memory either.
  after_secret_files_commit(secrets_dir, [&session, stored = std::move(stored)]() mutable {
    // `session` is held by reference and must live until the commit.
    session.replace(std::move(stored));
  });
  return {};
}

Status clear_session(const std::filesystem::path& secrets_dir, SessionState& session) {
  // If removal fails, memory keeps its session too, so both still agree.
  OAK_TRY(remove_secret_file(secrets_dir / kSessionFileName));
  session.replace(std::nullopt);
  return {};
}

std::optional<StoredSession> read_session(const SessionState& session, std::optional<std::int64_t> now_ms) {
  std::optional<StoredSession> current = session.current();
  if (!current || is_session_expired(*current, now_ms.value_or(now_millis()))) return std::nullopt;
  return current;
}

void restore_session(SessionState& session, const std::filesystem::path& secrets_dir,
                     std::optional<std::int64_t> now_ms) {
  const std::filesystem::path path = secrets_dir / kSessionFileName;
  auto text = read_secret_file(path);
  // A read error and a missing file both leave the session unchanged, as do the failures below.
  if (!text || !*text) return;
  auto parsed = parse_json_without_duplicate_keys(**text);
  if (!parsed) return;
  auto stored = stored_session_from_json(*parsed);
  if (!stored) return;
  if (is_session_expired(*stored, now_ms.value_or(now_millis()))) {
    (void)remove_secret_file(path);
    return;
  }
  session.replace(std::move(*stored));
}

}  // namespace oak
