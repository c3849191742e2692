/*
 * Files join requests, imports them in bulk and lists them for an organisation. A single request
 * comes from the signed-in user and is checked against the stored organisations, users and
 * requests; an import needs the organisation's owner and passes over elements that do not qualify.
 * Both write inside a modify_collection callback, so the duplicate test and the append work on the
 * same array. An import only adds request records and links no account.
 */
#include "users/join_requests.hpp"

#include <algorithm>

#include "json/json_members.hpp"
#include "auth/access.hpp"
#include "auth/registration.hpp"
#include "auth/sign_in.hpp"
#include "auth/users_document.hpp"
#include "store/collection_store.hpp"
#include "core/api_response.hpp"
#include "lists/orderings.hpp"
#include "core/ids.hpp"
#include "core/clock.hpp"
#include "core/school_membership.hpp"
#include "users/join_eligibility.hpp"
#include "store/collection_names.hpp"

namespace oak {
namespace {

bool has_id(const json::array& documents, std::string_view id) {
  return std::any_of(documents.begin(), documents.end(), [&](const json::value& document) {
    const json::value* raw = document.is_object() ? document.get_object().if_contains("_id") : nullptr;
    return raw && id_value(*raw) == id;
  });
}

// A request of `user_id` for the organisation with exactly `status`.
bool has_request(const json::array& requests, std::string_view org_id, std::string_view user_id,
                 std::string_view status) {
  return std::any_of(requests.begin(), requests.end(), [&](const json::value& request) {
    return request.is_object() && belongs_to_org(request, org_id) &&
           text_member(request.get_object(), "userId") == user_id && text_member(request.get_object(), "status") == status;
  });
}

// The match is exact: "Approved" becomes "pending", as does any unknown text.
std::string normalised_status(std::string_view status) {
  if (status == "approved" || status == "rejected" || status == "pending") return std::string(status);
  return "pending";
}

}  // namespace

Result<Answer> create_join_request(const AppState& app, const SessionState& session, const CreateJoinRequestInput& input) {
  auto user = current_offline_user(app, session);
  if (!user) return fail("Not signed in");
  const std::string& org_id = input.org_id;
  OAK_ASSIGN_OR_RETURN(json::array orgs, load_collection(app.db_dir(), kOrgs));
  if (!has_id(orgs, org_id)) return refused("Company not found");
  // An unreadable users collection cannot prove membership: it counts as empty.
  auto loaded_users = load_collection(app.db_dir(), kUsers);
  const json::array users = loaded_users ? *loaded_users : json::array{};
  // Worked out before the callback, so the users collection is not read while the requests are
  // being modified. The user id and the organisation must match within one document.
  const bool already_member = std::any_of(users.begin(), users.end(), [&](const json::value& document) {
    auto id = user_document_id(document);
    return id && *id == user->id && belongs_to_org(document, org_id);
  });

  // The callback sets this through its reference capture. A refusal is an Answer, not a failure,
  // so OAK_TRY lets it pass and its text reaches the caller by the final return.
  Answer answer = answered(nullptr);
  OAK_TRY(modify_collection(app.db_dir(), kJoinRequests, [&](json::array& requests) -> Result<WriteBack> {
    // Only "pending" blocks a new request; an earlier rejected one does not stop the user from
    // asking again.
    if (has_request(requests, org_id, user->id, "pending")) {
      answer = refused("You already have a pending request for this company");
      return WriteBack::no;
    }
    if (already_member) {
      answer = refused("You are already a member of this company");
      return WriteBack::no;
    }
    json::object request;
    request.emplace("_id", new_random_id());
    request.emplace("orgId", org_id);
    request.emplace("userId", user->id);
    request.emplace("userEmail", user->email);
    request.emplace("userName", request_user_name(*user));
    request.emplace("status", "pending");
    request.emplace("requestedAt", now_iso_string());
    // Must come before the move below, which takes the content out of `request`.
    answer = answered(request);
    requests.emplace_back(std::move(request));
    return WriteBack::yes;
  }));
  return answer;
}

Result<Answer> import_offline_join_requests(const AppState& app, const SessionState& session,
                                                 const json::array& elements) {
  OAK_ASSIGN_OR_RETURN(CallerContext owner, require_org_owner_context(app, session));
  std::int64_t imported = 0;
  if (!elements.empty()) {
    // One snapshot serves every element, and loading it first means a read failure ends the import
    // before any request is added.
    OAK_ASSIGN_OR_RETURN(MembershipRecords records, load_membership_records(app));
    OAK_TRY(modify_collection(app.db_dir(), kJoinRequests, [&](json::array& requests) -> Result<WriteBack> {
      for (const json::value& element : elements) {
        // Each element must already be an object, and one for this company must hold text `userId`
        // and `status` and an integer `requestedAt`; the loop does not test these shapes itself.
        const json::object& fields = element.get_object();
        if (text_member(fields, "companyId") != owner.company_id) continue;
        const std::string user_id(fields.at("userId").get_string());
        // A request naming another school's owner or member would let its
        // approval take that account over.
        if (!waits_for_organisation(records, user_id, owner.company_id)) continue;
        const std::string status = normalised_status(fields.at("status").get_string());
        // `requests` grows as the loop runs, so this also catches repeats within the input: two
        // pending elements for one user import 1, while one pending and one rejected import 2.
        if (has_request(requests, owner.company_id, user_id, status)) continue;
        // Zero or a negative number is not taken as a time; the moment of import stands in.
        std::int64_t at = fields.at("requestedAt").get_int64();
        if (at <= 0) at = now_millis();
        json::object request;
        request.emplace("_id", new_random_id());
        request.emplace("orgId", owner.company_id);
        request.emplace("userId", user_id);
        request.emplace("userEmail", fields.at("userEmail"));
        request.emplace("userName", fields.at("userName"));
        request.emplace("status", status);
        request.emplace("requestedAt", millis_to_iso_string(at));
        requests.emplace_back(std::move(request));
        ++imported;
      }
      return WriteBack::yes;
    }));
  }
  // An empty input answers 0, but only after the owner check has passed.
  return answered(json::object{{"imported", imported}});
}

Result<Answer> join_requests_for_current_org(const AppState& app, const SessionState& session) {
  // A session failure is returned as a failure, unlike an unreadable collection.
  OAK_ASSIGN_OR_RETURN(CallerContext caller, current_session_context(app, session));
  // An unreadable collection lists as empty.
  auto loaded = load_collection(app.db_dir(), kJoinRequests);
  const json::array requests = loaded ? *loaded : json::array{};
  json::array mine;
  for (const json::value& request : requests) {
    if (belongs_to_org(request, caller.company_id)) mine.push_back(request);
  }
  sort_by_requested_at_desc(mine);
  return answered(std::move(mine));
}

}  // namespace oak
