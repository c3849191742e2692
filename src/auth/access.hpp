// Who calls: the checks every command runs before touching an organisation's
// data. Thread-safe; each call reads the files it needs.
//
// To be implemented by the identity area; the declarations are the contract
// the other areas build on. Commands normally declare their rule in the
// command table (Access::to_module("school") and so on) and read the result
// from CommandContext::signed_in_caller(); these functions are for bodies that
// need a second check.
#pragma once

#include <string_view>

#include "base/result.hpp"
#include "lib/app_state.hpp"
#include "lib/caller.hpp"
#include "lib/session_state.hpp"

namespace oak {

// "Not signed in"; "No company linked to this account"; a users read failure.
Result<Caller> current_session_user(const AppState& app, const SessionState& session);

// Also "Only the organisation owner can perform this action".
Result<Caller> require_org_owner(const AppState& app, const SessionState& session);

// Also "Access denied: you are not assigned the <module> module".
Result<Caller> require_module_access(const AppState& app, const SessionState& session, std::string_view module);

}  // namespace oak
