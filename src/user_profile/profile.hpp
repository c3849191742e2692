// The signed-in user's profile, assembled on each read from the local account
// and the user's `users` document; an edit writes both. Thread-safe.
#pragma once

#include <optional>
#include <string>

#include "base/result.hpp"
#include "core/api_response.hpp"
#include "json/json.hpp"
#include "core/app_state.hpp"
#include "core/session_state.hpp"

namespace oak {

struct UserProfileInput {
  std::string first_name;
  std::string last_name;
  std::optional<std::string> username;
  std::optional<std::string> phone;
  std::optional<std::string> image_url;
};

// The UserProfile, or the failure "Not signed in" or the
// store's text.
Answer get_current_profile(const AppState& app, const SessionState& session);

// A name to greet the user with; "User" when there is no profile.
std::string get_display_name(const AppState& app, const SessionState& session);

// The edited UserProfile, or the failure "Not signed
// in", "First name is required", "Username is too long", "Username is
// already taken", or a store or local-accounts file text.
Answer update_current_profile(const AppState& app, const SessionState& session, const UserProfileInput& input);

}  // namespace oak
