#include "users/join_decisions.hpp"

#include "json/json_members.hpp"
#include "auth/access.hpp"
#include "auth/offline_users_file.hpp"
#include "store/collection_store.hpp"
#include "core/api_response.hpp"
#include "orgs/orgs.hpp"
#include "core/clock.hpp"
#include "core/school_membership.hpp"
#include "platform/text.hpp"
#include "users/join_eligibility.hpp"
#include "store/collection_names.hpp"

namespace oak {
namespace {

enum class Decision { approve, reject };

struct DecidedRequest {
  std::string user_id;
  std::string user_email;
  std::string user_name;  // the request's full name; empty when it holds only the e-mail
  std::string company_name;
};

std::string company_name_of(const json::object& request) {
  const char* key = request.contains("orgName") ? "orgName" : "companyName";
  return text_member_or(request, key, "Company");
}

// Marks the request. An approval needs `records` to tell whether the account
// named may join.
Result<DecidedRequest> decide(const AppState& app, const CallerContext& owner, std::string_view request_id,
                              Decision decision, const MembershipRecords* records) {
  DecidedRequest decided;
  OAK_TRY(modify_collection(app.db_dir(), kJoinRequests, [&](json::array& requests) -> Result<WriteBack> {
    for (json::value& entry : requests) {
      if (id_member(entry, "_id") != request_id) continue;
      if (!belongs_to_org(entry, owner.company_id)) return fail("Unauthorized");
      json::object& request = entry.get_object();
      if (text_member(request, "status") != "pending") return fail("Request is not pending");
      if (decision == Decision::approve) {
        const std::optional<std::string_view> user_id = text_member(request, "userId");
        if (!user_id) return fail("Invalid join request");
        decided.user_id = *user_id;
        if (!waits_for_organisation(*records, decided.user_id, owner.company_id)) return fail("Unauthorized");
        decided.user_email = text_member_or(request, "userEmail");
        decided.company_name = company_name_of(request);
        const std::optional<std::string_view> name = text_member(request, "userName");
        if (name && *name != decided.user_email) decided.user_name = trimmed(*name);
      }
      request.insert_or_assign("status", decision == Decision::approve ? "approved" : "rejected");
      request.insert_or_assign("reviewedAt", now_iso_string());
      request.insert_or_assign("reviewedBy", owner.user.id);
      return WriteBack::yes;
    }
    return fail("Request not found");
  }));
  return decided;
}

// The account of the request on this device, if any, becomes a member. An
// account that lives on another device is not an error, and neither is one
// that joined or founded an organisation since the approval checked it: that
// account is left as it now is.
Status link_offline_user_to_company(const AppState& app, const DecidedRequest& request, const std::string& company_id) {
  return modify_offline_users(app.secrets_dir(), [&](std::vector<OfflineUser>& users) -> Status {
    for (OfflineUser& user : users) {
      if (user.id != request.user_id) continue;
      if (!account_waits_for_organisation(user, company_id)) break;
      json::object metadata;
      metadata.emplace("role", "user");
      metadata.emplace("onCompleteSetup", true);
      metadata.emplace("companyId", company_id);
      metadata.emplace("companyName", request.company_name);
      metadata.emplace("allowedModules", json::array{"dashboard"});
      user.company_id = company_id;
      user.metadata = json::value(std::move(metadata));
      break;
    }
    return {};
  });
}

}  // namespace

Result<Answer> approve_join_request(const AppState& app, const SessionState& session,
                                         std::string_view request_id) {
  OAK_ASSIGN_OR_RETURN(CallerContext owner, require_org_owner_context(app, session));
  // Read before anything is written: a broken accounts file or collection
  // would make the approval half-done.
  OAK_ASSIGN_OR_RETURN(MembershipRecords records, load_membership_records(app));
  OAK_ASSIGN_OR_RETURN(DecidedRequest request, decide(app, owner, request_id, Decision::approve, &records));
  OAK_TRY(link_user_to_org(app, request.user_id, request.user_email, owner.company_id, request.company_name,
                           request.user_name));
  OAK_TRY(link_offline_user_to_company(app, request, owner.company_id));
  return answered(nullptr);
}

Result<Answer> reject_join_request(const AppState& app, const SessionState& session,
                                        std::string_view request_id) {
  OAK_ASSIGN_OR_RETURN(CallerContext owner, require_org_owner_context(app, session));
  OAK_TRY(decide(app, owner, request_id, Decision::reject, nullptr));
  return answered(nullptr);
}

}  // namespace oak
