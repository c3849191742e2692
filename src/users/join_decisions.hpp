// The owner's decision on a join request of their own organisation. Approval
// links the requesting user to the organisation in the users document and in
// their local account (role "user", module "dashboard"); rejection only marks
// the request. Used by these commands and by the owner's panel. Thread-safe.
#pragma once

#include <string_view>

#include "base/result.hpp"
#include "core/api_response.hpp"
#include "json/json.hpp"
#include "core/app_state.hpp"
#include "core/session_state.hpp"

namespace oak {

// Nothing; rejects with the owner check's text, "Request not found",
// "Request is not pending", "Invalid join request",
// "Unauthorized" (a request of another organisation, or one naming an
// account that owns or belongs to an organisation, or waits for another), or
// a store or local-accounts file failure. A refusal writes nothing.
Result<Answer> approve_join_request(const AppState& app, const SessionState& session,
                                         std::string_view request_id);
Result<Answer> reject_join_request(const AppState& app, const SessionState& session,
                                        std::string_view request_id);

}  // namespace oak
