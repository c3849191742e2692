// Who calls: the checks every command runs before touching an organisation's
// data. Thread-safe; each call reads the session, the local accounts and, as
// needed, the `users` and `orgs` collections afresh, so a change of role,
// modules or ownership applies from the next command on.
//
// Commands normally declare their rule in the command table
// (Access::to_module("school") and so on) and read the result from
// CommandContext::signed_in_caller(); these functions are for bodies that
// need a second check.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "auth/offline_user.hpp"
#include "base/result.hpp"
#include "core/app_state.hpp"
#include "core/caller.hpp"
#include "core/command.hpp"
#include "core/session_state.hpp"

namespace oak {

// "Not signed in"; "No company linked to this account"; a users read failure.
Result<Caller> current_session_user(const AppState& app, const SessionState& session);

// Also "Only the organisation owner can perform this action".
Result<Caller> require_org_owner(const AppState& app, const SessionState& session);

// Also "Access denied: you are not assigned the <module> module". Passes for
// the owner, the role "admin", the always-open modules and the account's
// allowedModules widened through the departments.
Result<Caller> require_module_access(const AppState& app, const SessionState& session, std::string_view module);

// The same checks giving the whole account, for identity's own bodies.
struct CallerContext {
  OfflineUser user;
  std::string company_id;
};
Result<CallerContext> current_session_context(const AppState& app, const SessionState& session);
Result<CallerContext> require_org_owner_context(const AppState& app, const SessionState& session);
Result<CallerContext> require_module_context(const AppState& app, const SessionState& session,
                                             std::string_view module);
// Passes also for a caller granted any of `also`; the denial names `module`.
Result<CallerContext> require_any_module_context(const AppState& app, const SessionState& session,
                                                 std::string_view module, std::span<const std::string> also);
Caller to_caller(const CallerContext& context);

// The account's company: its companyId, its metadata's companyId, else the
// `orgId` of its users document. "No company linked to this account".
Result<std::string> company_of_user(const AppState& app, const OfflineUser& user);

// Owner by metadata role, by companyOwnerId, or by the organisation's ownerId.
Result<bool> is_org_owner(const AppState& app, const OfflineUser& user, std::string_view company_id);
// Owner by the account's own metadata alone (no organisation record read).
bool is_owner_by_metadata(const OfflineUser& user);

// The developer tools' right: the organisation's owner, or the metadata role
// "admin" or "developer" (exact). Fails only when the organisations cannot
// be read.
Result<bool> has_developer_tools_right(const AppState& app, const CallerContext& caller);

// A users document belongs to the company through orgId/companyId or the
// companyId inside public_metadata, publicMetadata or private_metadata.
bool user_in_company(const json::value& document, std::string_view company_id);

// The dispatcher's guard for Access::signed_in, org_owner and module.
Result<Caller> check_access(const AppState& app, SessionState& session, const Access& access);

}  // namespace oak
