// Registering a local account and signing it in at once: the owner of a new
// organisation, or a person who asks to join one (role "pending" with a join
// request). Steps are not undone when a later one fails: an account once
// created stays. Thread-safe.
#pragma once

#include <optional>
#include <string>

#include "auth/offline_user.hpp"
#include "base/result.hpp"
#include "core/app_state.hpp"
#include "core/session_state.hpp"

namespace oak {

struct RegistrationInput {
  std::string email;
  std::string password;
  std::optional<std::string> username;
  std::optional<std::string> first_name;
  std::optional<std::string> last_name;
  std::string company_name;
  // Joining only: the organisation asked to join and its owner, as passed.
  std::string company_id;
  std::string owner_id;
};

// Creates the account, the organisation it owns, the session and the users
// document; gives the account as it stands at the end. "Company name is
// required", "Email is required", "Password is required", "User already
// exists", or a file or store text.
Result<OfflineUser> register_owner(const AppState& app, SessionState& session, const RegistrationInput& input);

// Creates the pending account and its join request, the session and the
// users document.
Result<OfflineUser> register_join(const AppState& app, SessionState& session, const RegistrationInput& input);

// "first last" trimmed, else the e-mail: how a request names its user.
std::string request_user_name(const OfflineUser& user);

}  // namespace oak
