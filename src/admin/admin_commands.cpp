// The owner check and the store's failures reject these calls; only the
// refusals a body names itself come back as envelopes with success false.
// That is why the rows declare no access rule: each body runs the owner
// check itself and fails the outer result, which rejects.
#include "admin/admin_commands.hpp"

#include "admin/admin_panel.hpp"
#include "admin/local_directory.hpp"
#include "core/command_row.hpp"
#include "orgs/org_details.hpp"
#include "users/join_decision_rows.hpp"

namespace oak {
namespace {

using namespace row;

// update_org_details gives its answer as the whole envelope; the row shapes
// the envelope itself.
Result<Answer> update_org(const AppState& app, const SessionState& session, std::string_view company_id,
                          const json::value& patch) {
  OAK_ASSIGN_OR_RETURN(json::value envelope, update_org_details(app, session, company_id, patch));
  return answered(envelope.at("data"));
}

}  // namespace

std::span<const CommandSpec> admin_commands() {
  static const std::vector<CommandSpec> kRows = rows_of(
      bind<&load_admin_panel>("admin_load_panel_cmd", open(), bare("AdminPanelData"), app, session),
      bind<&update_user_modules>("admin_update_user_modules_cmd", open(), envelope("null"), app, session,
                                 input_record<kUpdateUserModulesInputShape>("input")),
      bind<&update_org>("admin_update_org_cmd", open(), envelope("OrgDocument"), app, session, text("companyId"),
                        json_value("patch")),
      join_decision_rows({.approve = "admin_approve_join_request_cmd", .reject = "admin_reject_join_request_cmd"}),
      bind<&list_local_users>("admin_list_local_users_cmd", open(), envelope("MemberRow[]"), app, session),
      bind<&delete_local_user>("admin_delete_local_user_cmd", open(), envelope("null"), app, session,
                               text("userId")),
      bind<&list_local_companies>("admin_list_local_companies_cmd", open(), envelope("OrgDocument[]"), app, session),
      bind<&delete_local_company>("admin_delete_local_company_cmd", open(), envelope("null"), app, session,
                                  text("companyId")));
  return kRows;
}

}  // namespace oak
