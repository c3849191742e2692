// The owner's panel: in one call what the administration page shows of the
// caller's organisation (company context, the organisation record, its join
// requests, its members, whether the caller owns it), and the owner's grant of
// modules to a member. Thread-safe; nothing is kept between calls.
#pragma once

#include "base/result.hpp"
#include "core/api_response.hpp"
#include "core/app_state.hpp"
#include "core/session_state.hpp"
#include "json/json.hpp"
#include "json/json_text_array.hpp"
#include "json/json_text_object.hpp"
#include "lists/record_reader.hpp"
#include "users/users_inputs.hpp"

namespace oak {

// The input record of the owner's panel's module grant: the users area's
// record of a member's allowed modules under the panel's own name.
using UpdateUserModulesInput = UserModulesInput;
inline constexpr auto kUpdateUserModulesInputShape =
    kUpdateUserAllowedModulesInputShape.named("UpdateUserModulesInput");

// {companyContext, org, joinRequests, members, isOwner}, the two lists as
// the stored documents' text. For the owner it first creates a missing
// organisation record and a missing users link of the owner, and changes
// nothing that exists. A member gets no join requests and writes nothing.
// Fails with "Not signed in", "No company linked to this account",
// "Organization not found" or the store's text.
Result<JsonTextObject> load_admin_panel(const AppState& app, const SessionState& session);

// The company's join requests, integral `requestedAt` newest first, the
// others after them in file order.
Result<JsonTextArray> list_panel_join_requests(const AppState& app, std::string_view company_id);

// Member rows (member_row()) of the company's users documents, in file
// order (none when no document belongs to the company).
Result<JsonTextArray> list_panel_members(const AppState& app, std::string_view company_id);

// Stores granted_module_keys() of `allowedModules` (users/members.hpp) in the
// member's users document (public_metadata and publicMetadata) and then in
// its local account's metadata, which the access check reads. Every failure
// rejects: the owner check's text, "User not found", "Cannot update modules
// for user in another organization", the store's or the accounts file's text.
Result<Answer> update_user_modules(const AppState& app, const SessionState& session,
                                   const UpdateUserModulesInput& input);

}  // namespace oak
