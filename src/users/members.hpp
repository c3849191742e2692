// The members of the caller's organisation (their users documents with a
// display name and an e-mail) and the owner's grant of modules to a member.
// Thread-safe.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "auth/offline_user.hpp"
#include "base/result.hpp"
#include "core/api_response.hpp"
#include "json/json.hpp"
#include "core/app_state.hpp"
#include "core/session_state.hpp"

namespace oak {

// The users document with `fullName` (and `email` when one is found) set;
// the second form makes the row of the document itself.
json::object member_row(const json::object& document);
json::object member_row(json::object&& document);

// The e-mail member_row() finds: the `email` text, else the `emailAddress`
// of the first of `emailAddresses` (null when the document has none).
std::optional<std::string> member_email(std::optional<std::string_view> email, const json::value* email_addresses);
// The `fullName` member_row() sets, from the document's texts (empty when a
// member is missing or not a text) and its e-mail.
std::string member_full_name(std::string_view first_name, std::string_view last_name, std::string_view full_name,
                             const std::optional<std::string>& email);

// The member rows of every users document of the company, in file order.
Result<json::array> company_member_rows(const AppState& app, std::string_view company_id);

// The rows of every users document of the caller's company.
Result<Answer> list_members(const AppState& app, const SessionState& session);

// The module keys a grant stores: each trimmed, the empty ones dropped, order
// and duplicates kept. Both grants (this one and the admin panel's) store
// these; the access check compares the keys exactly.
json::array granted_module_keys(const std::vector<std::string>& modules);

// Sets the grant `allowedModules` to `keys` in a users document (its
// public_metadata and publicMetadata) or in a local account's metadata, each
// kept with its other members, or made a new object when missing or no object.
void grant_modules(json::object& users_document, const json::array& keys);
void grant_modules(OfflineUser& account, const json::array& keys);

// Grants `keys` to the local account `user_id` (auth/account_school.hpp)
// when it is `school`'s; an account not on this device is fine. Fails with
// "Cannot update modules for user in another organization" (nothing written)
// when the account is not `school`'s, or with the accounts file's text.
Status grant_modules_to_school_account(const AppState& app, std::string_view school, std::string_view user_id,
                                       const json::array& keys);

// Stores granted_module_keys() as the member's allowedModules in the users
// document and in the member's local account, where the access checks read
// them. Nothing, or the failure "Cannot update modules for user in another
// organization" for a users document or an account of another school.
Result<Answer> update_allowed_modules(const AppState& app, const SessionState& session, std::string_view user_id,
                                           const std::vector<std::string>& modules);

}  // namespace oak
