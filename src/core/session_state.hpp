// Process-wide session state: the signed-in session, if any, behind its own lock.
// Thread-safe; values are returned as copies so no caller holds the lock.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

namespace oak {

// The signed-in session as kept in "session.json".
struct StoredSession {
  std::string user_id;
  std::string email;
  std::int64_t timestamp = 0;  // milliseconds since the Unix epoch

  bool operator==(const StoredSession&) const = default;
};

class SessionState {
 public:
  SessionState() = default;
  SessionState(const SessionState&) = delete;
  SessionState& operator=(const SessionState&) = delete;

  std::optional<StoredSession> current() const {
    std::lock_guard lock(mutex_);
    return session_;
  }

  void replace(std::optional<StoredSession> session) {
    std::lock_guard lock(mutex_);
    session_ = std::move(session);
  }

 private:
  mutable std::mutex mutex_;
  std::optional<StoredSession> session_;
};

}  // namespace oak
