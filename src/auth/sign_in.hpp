// Sign-in against the local accounts, and the signed-in account of the live
// session. Thread-safe; nothing is cached between calls.
#pragma once

#include <optional>
#include <string_view>

#include "auth/offline_user.hpp"
#include "base/result.hpp"
#include "core/app_state.hpp"
#include "core/session_state.hpp"

namespace oak {

// The account of the live (unexpired) session, or none; every failure on the
// way (no session, unreadable file, unknown id) reads as none.
std::optional<OfflineUser> current_offline_user(const AppState& app, const SessionState& session);

// Finds the account, checks the password, writes the session and the users
// document. "Invalid email/username or password" for an unknown account or a
// wrong password alike. An account still holding an older SHA-256 digest gets
// a scrypt hash of the password it just proved.
Result<OfflineUser> login_offline_user(const AppState& app, SessionState& session, std::string_view identifier,
                                       std::string_view password);

Result<bool> has_offline_users(const AppState& app);

// Bounds on what a sign-in or registration accepts; longer texts are refused
// before any hashing. One bound serves e-mail addresses, usernames and the
// sign-in identifier (either of the two), measured in the form in which they
// are stored and compared (trimmed, lower-cased), so whatever registration or
// a profile edit accepts can always be used to sign in.
constexpr std::size_t kMaxIdentifierLength = 320;
constexpr std::size_t kMaxPasswordLength = 1024;
bool identifier_too_long(std::string_view identifier);

}  // namespace oak
