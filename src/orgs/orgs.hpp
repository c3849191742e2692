// The organisation records (`orgs`) and the organisation commands' bodies.
// Every change is one read-modify-write held exclusive by the store.
// Thread-safe.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "auth/offline_user.hpp"
#include "base/result.hpp"
#include "core/api_response.hpp"
#include "json/json.hpp"
#include "core/app_state.hpp"
#include "core/session_state.hpp"

namespace oak {

// A copy of the organisation with `id`; "Organization not found".
Result<json::object> get_org_by_id(const AppState& app, std::string_view id);

// Replaces the whole organisation with `id`; no such record writes nothing.
Status update_org_by_id(const AppState& app, std::string_view id, const json::object& document);

// Makes sure the organisation exists and links the account to it. Only the
// organisation's owner changes an existing record, and a record created here
// names the account as owner only when its own metadata makes it the owner.
Status upsert_org(const AppState& app, const OfflineUser& account, std::string_view company_id,
                  const std::optional<std::string>& name, const std::optional<std::string>& email);

// The users document that links an account to an organisation:
// {id, clerkId, email, orgId, role "user", fullName, metadata,
// publicMetadata}; `fullName` (also in both metadata objects) only when given.
json::object org_link_document(std::string_view user_id, std::string_view email, std::string_view org_id,
                               std::string_view org_name, std::string_view full_name = {});

// Replaces (or appends) the account's users document with the organisation
// link {id, clerkId, email, orgId, role "user", metadata, publicMetadata},
// stamped `createdAt` now: the day the member joined the organisation (kept
// when the stored document already links the same organisation).
Status link_user_to_org(const AppState& app, std::string_view user_id, std::string_view email,
                        std::string_view org_id, std::string_view org_name,
                        std::string_view full_name = {});

// Command bodies. They reject (fail) where the command rejects and give the
// their answer (or their own failure) otherwise.
Result<Answer> create_org(const AppState& app, const SessionState& session, const json::value& data);
Result<Answer> search_orgs(const AppState& app, const SessionState& session, std::string_view query,
                                std::uint64_t limit);
Result<Answer> get_org(const AppState& app, const SessionState& session, std::string_view org_id);
Result<Answer> sync_local_org(const AppState& app, const SessionState& session, const json::value& input);

}  // namespace oak
