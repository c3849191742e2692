// Join requests (`join_requests`): a signed-in user asks to join an
// organisation, the owner imports requests collected offline, and the
// organisation's requests are listed newest first. Thread-safe.
#pragma once

#include "base/result.hpp"
#include "core/api_response.hpp"
#include "users/users_inputs.hpp"
#include "json/json.hpp"
#include "core/app_state.hpp"
#include "core/session_state.hpp"

namespace oak {

// Files a pending request for `input.orgId`, naming the signed-in account
// (its own e-mail and name, whatever the input says). The request, or its own failure; rejects
// "Not signed in" and store failures.
Result<Answer> create_join_request(const AppState& app, const SessionState& session, const CreateJoinRequestInput& input);

// Adds the owner's organisation's requests of `requests` that are new and
// name an account that may join it (see join_eligibility.hpp); its answer
// {"imported": n}.
Result<Answer> import_offline_join_requests(const AppState& app, const SessionState& session,
                                                 const json::array& requests);

// The caller's organisation's requests, newest requestedAt first.
Result<Answer> join_requests_for_current_org(const AppState& app, const SessionState& session);

}  // namespace oak
