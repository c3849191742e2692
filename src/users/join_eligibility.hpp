// Whether approving a join request may make an account a member of an
// organisation. A request names its user by id, and an imported request takes
// that id from the input unchecked, so approval re-links only an account that
// waits for the approving organisation: its pending company is that one, or
// it has no company and no pending request elsewhere. An account that owns an
// organisation or already belongs to one is never re-linked; taking it would
// move another school's owner or member into the approver's school. The
// account on this device is the applicant's own word and decides alone; only
// for an account of another device do the users documents and organisation
// records that name its id count.
// Thread-safe; the records are a snapshot the caller loads once.
#pragma once

#include <string_view>
#include <vector>

#include "auth/offline_user.hpp"
#include "base/result.hpp"
#include "json/json.hpp"
#include "core/app_state.hpp"

namespace oak {

// What the device knows of who belongs where.
struct MembershipRecords {
  std::vector<OfflineUser> accounts;
  json::array users;
  json::array orgs;
};

// Reads the local accounts and the `users` and `orgs` collections; fails with
// the first read failure.
Result<MembershipRecords> load_membership_records(const AppState& app);

// True when the account `user_id` may become a member of `company_id`. An id
// the device knows nothing of waits for nobody and may join.
bool waits_for_organisation(const MembershipRecords& records, std::string_view user_id,
                            std::string_view company_id);

// The same test for one local account alone, for a re-check under the
// accounts file's lock.
bool account_waits_for_organisation(const OfflineUser& account, std::string_view company_id);

}  // namespace oak
