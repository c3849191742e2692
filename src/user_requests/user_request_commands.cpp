// Every row needs a signed-in caller, checks no module and answers the
// envelope; nobody signed in is answered, not rejected.
#include "user_requests/user_request_commands.hpp"

#include "core/command_row.hpp"
#include "user_requests/user_requests.hpp"

namespace oak {

using namespace row;

// Hands the caller a view of these rows, not a copy, so the rows must outlive each call.
std::span<const CommandSpec> user_request_commands() {
  // Built once, on the first call, and static because the returned span points into its storage; a
  // plain local would leave the caller with a dangling view. In each row the argument sources
  // after the access rule and the envelope stand in the order of the bound function's parameters.
  // For get_user_requests_by_status that means "orgId" before "status": both arrive as string
  // views, so a swap would filter by the organisation id instead of the status.
  static const std::vector<CommandSpec> kRows = {
      bind<&create_of<kUserRequestKind>>("user_requests_create_user_request_cmd", signed_in(), envelope("StoredDocument"),
                                 app, caller, json_value("data")),
      bind<&lookup_of<kUserRequestKind>>("user_requests_get_user_request_cmd", signed_in(),
                                         envelope("StoredDocument | null"), app, caller, text("requestId")),
      bind<&update_of<kUserRequestKind>>("user_requests_update_user_request_cmd", signed_in(), envelope("StoredDocument"),
                                 app, caller, text("requestId"), json_value("data")),
      bind<&remove_of<kUserRequestKind>>("user_requests_delete_user_request_cmd", signed_in(), envelope("boolean"), app,
                                 caller, text("requestId")),
      bind<&get_user_requests_by_org>("user_requests_get_user_requests_by_org_cmd", signed_in(),
                                      envelope("StoredDocument[]"), app, caller, text("orgId")),
      bind<&get_user_requests_by_status>("user_requests_get_user_requests_by_status_cmd", signed_in(),
                                         envelope("StoredDocument[]"), app, caller, text("orgId"), text("status")),
      bind<&get_user_requests_by_user>("user_requests_get_user_requests_by_user_cmd", signed_in(),
                                       envelope("StoredDocument[]"), app, caller, text("userId")),
      bind<&get_user_requests_for_current_org>("user_requests_get_user_requests_for_current_org_cmd", signed_in(),
                                               envelope("StoredDocument[]"), app, caller, optional_count("limit")),
  };
  return kRows;
}

}  // namespace oak
