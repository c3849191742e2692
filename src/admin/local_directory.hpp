// The device's local users and companies as the owner sees and cleans them
// up. The lists show every school of the device; removals reach only the
// owner's own school: a user of another school is "User not found in local
// database" and its company "Company not found", so no owner (and anyone can
// register as one) removes another school's people or record. Removals go
// through the store's read-modify-write; a member's removal queues the delete
// of each document it removes, as every delete of a school that synchronises
// is. Thread-safe.
#pragma once

#include <string_view>

#include "base/result.hpp"
#include "core/api_response.hpp"
#include "core/app_state.hpp"
#include "core/session_state.hpp"
#include "json/json.hpp"

namespace oak {

// Every users document of the device as a member row, in file order.
Result<Answer> list_local_users(const AppState& app, const SessionState& session);

// Every organisation record of the device as stored, in file order.
Result<Answer> list_local_companies(const AppState& app, const SessionState& session);

// Removes the school's users documents with that identity, the join
// requests they filed with it, and the local account. The account itself
// decides: one that names another school (auth/account_school.hpp) is
// "User not found in local database" whatever documents name it, and so is an
// id none of the school's documents holds. Also refuses "You cannot delete
// your own account while signed in"; rejects with the owner check's, the
// store's or the accounts file's text (then nothing is removed). An account
// not on this device is fine: the documents go.
Result<Answer> delete_local_user(const AppState& app, const SessionState& session, std::string_view user_id);

// Removes the organisation record alone. Refuses "Cannot delete the company
// you are currently using" and "Company not found"; rejects with the owner
// check's or the store's text.
Result<Answer> delete_local_company(const AppState& app, const SessionState& session, std::string_view company_id);

}  // namespace oak
