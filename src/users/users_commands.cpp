// Join requests, their approval and rejection, and members. Each answers the
// envelope; the caller checks and store failures reject the call.
#include "users/users_commands.hpp"
#include "core/command.hpp"
#include "json/json_mismatch.hpp"
#include "auth/record_fields.hpp"
#include "core/param_reader.hpp"
#include "users/join_decisions.hpp"
#include "users/join_requests.hpp"
#include "users/members.hpp"

namespace oak {
namespace {

const ParamSpec kApp{"app", ParamKind::app_state};
const ParamSpec kSession{"session", ParamKind::session_state};

// Each element of `requests` must be an OfflineJoinRequestInput.
Status check_offline_requests(const json::array& requests) {
  for (const json::value& element : requests) {
    if (!element.is_object()) {
      return fail(invalid_type_text(element, "struct OfflineJoinRequestInput"));
    }
    OAK_TRY(check_record_fields(element.get_object(), {{"companyId", FieldKind::text},
                                                       {"userId", FieldKind::text},
                                                       {"userEmail", FieldKind::text},
                                                       {"userName", FieldKind::text},
                                                       {"status", FieldKind::text},
                                                       {"requestedAt", FieldKind::millis}}));
  }
  return {};
}

}  // namespace

namespace {

std::vector<CommandSpec> build_rows() {
  std::vector<CommandSpec> table;
  table.push_back({.name = "join_requests_create_cmd",
             .params = {kApp,
                        kSession,
                        {"input", ParamKind::input_record, "CreateJoinRequestInput",
                         record_check({{"orgId", FieldKind::text},
                                       {"userEmail", FieldKind::text},
                                       {"userName", FieldKind::text}})}},
             .handler = [](const CommandContext& ctx) -> CommandOutcome {
               return create_join_request(ctx.app, ctx.session, ctx.args.json("input").get_object());
             },
             .answer_type = "JoinRequestDocument"});
  table.push_back({.name = "join_requests_import_offline_cmd",
             .params = {kApp, kSession, {"requests", ParamKind::list}},
             .handler = [](const CommandContext& ctx) -> CommandOutcome {
               const json::array& requests = ctx.args.json("requests").get_array();
               if (auto checked = check_offline_requests(requests); !checked) {
                 return fail(invalid_args_text("requests", "join_requests_import_offline_cmd", checked.error()));
               }
               return import_offline_join_requests(ctx.app, ctx.session, requests);
             },
             .answer_type = "unknown"});
  table.push_back({.name = "join_requests_get_for_current_org_cmd",
             .params = {kApp, kSession},
             .handler = [](const CommandContext& ctx) -> CommandOutcome {
               return join_requests_for_current_org(ctx.app, ctx.session);
             },
             .answer_type = "JoinRequestDocument[]"});
  table.push_back({.name = "join_requests_approve_cmd",
             .params = {kApp, kSession, {"requestId", ParamKind::text}},
             .handler = [](const CommandContext& ctx) -> CommandOutcome {
               return approve_join_request(ctx.app, ctx.session, ctx.args.text("requestId"));
             },
             .answer_type = "null"});
  table.push_back({.name = "join_requests_reject_cmd",
             .params = {kApp, kSession, {"requestId", ParamKind::text}},
             .handler = [](const CommandContext& ctx) -> CommandOutcome {
               return reject_join_request(ctx.app, ctx.session, ctx.args.text("requestId"));
             },
             .answer_type = "null"});
  table.push_back({.name = "users_get_members_cmd",
             .params = {kApp, kSession},
             .handler = [](const CommandContext& ctx) -> CommandOutcome { return list_members(ctx.app, ctx.session); },
             .answer_type = "MemberDocument[]"});
  table.push_back({.name = "users_update_allowed_modules_cmd",
             .params = {kApp,
                        kSession,
                        {"input", ParamKind::input_record, "UpdateUserAllowedModulesInput",
                         record_check({{"userId", FieldKind::text}, {"allowedModules", FieldKind::text_list}})}},
             .handler = [](const CommandContext& ctx) -> CommandOutcome {
               const json::object& input = ctx.args.json("input").get_object();
               std::vector<std::string> modules;
               for (const json::value& key : input.at("allowedModules").get_array()) modules.emplace_back(key.get_string());
               return update_allowed_modules(ctx.app, ctx.session, input.at("userId").get_string(), modules);
             },
             .answer_type = "null"});
  return table;
}

}  // namespace

std::span<const CommandSpec> users_commands() {
  static const std::vector<CommandSpec> rows = build_rows();
  return rows;
}

}  // namespace oak
