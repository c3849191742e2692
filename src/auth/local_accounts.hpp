// What the sign-in and sign-up screens and the owner see of the device's
// local accounts and companies. Thread-safe.
#pragma once

#include <string_view>

#include "auth/offline_user.hpp"
#include "base/result.hpp"
#include "core/api_response.hpp"
#include "json/json.hpp"
#include "core/app_state.hpp"
#include "core/session_state.hpp"

namespace oak {

// One profile card: id, email, username?, firstName?, lastName?, companyId?,
// companyName?, displayName, initials, loginIdentifier.
json::object public_profile_of(const OfflineUser& user);

// Every account of the device as a profile card, in file order.
Result<json::array> list_public_profiles(const AppState& app);

// Every company of the device as {id, name, createdByUserId}.
Result<json::array> list_companies(const AppState& app);

// The owner's view of the accounts of their own organisation (members and
// people waiting to join it), without password hashes.
Result<json::array> list_organisation_accounts(const AppState& app, const SessionState& session);

// Removes an account of the owner's organisation (auth/account_school.hpp:
// one that also names another school is not). Gives nothing, or the failure
// for the owner's own account; rejects "User not found" for an id that no
// account of the organisation has.
Result<Answer> delete_organisation_account(const AppState& app, const SessionState& session,
                                                std::string_view user_id);

}  // namespace oak
