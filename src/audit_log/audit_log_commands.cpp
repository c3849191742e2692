// The eight audit-log commands. Each first checks the "audit" module (the
// table's rule) and answers the envelope.
#include "audit_log/audit_log_commands.hpp"
#include "core/command.hpp"
#include "audit_log/audit_log.hpp"
#include "auth/record_fields.hpp"

namespace oak {
namespace {

const ParamSpec kApp{"app", ParamKind::app_state};
const ParamSpec kSession{"session", ParamKind::session_state};
const Access kAudit = Access::to_module("audit");

}  // namespace

namespace {

std::vector<CommandSpec> build_rows() {
  std::vector<CommandSpec> table;
  table.push_back({.name = "audit_create_audit_log_cmd",
             .params = {kApp, kSession, {"data", ParamKind::json_value}},
             .access = kAudit,
             .handler = [](const CommandContext& ctx) -> CommandOutcome {
               return create_audit_log(ctx.app, ctx.signed_in_caller(), ctx.args.json("data"));
             },
             .answer_type = "AuditLogDocument"});
  table.push_back({.name = "audit_get_audit_log_cmd",
             .params = {kApp, kSession, {"logId", ParamKind::text}},
             .access = kAudit,
             .handler = [](const CommandContext& ctx) -> CommandOutcome {
               return get_audit_log(ctx.app, ctx.signed_in_caller(), ctx.args.text("logId"));
             },
             .answer_type = "AuditLogDocument"});
  table.push_back({.name = "audit_get_audit_logs_by_org_cmd",
             .params = {kApp, kSession, {"orgId", ParamKind::text}, {"limit", ParamKind::optional_count}},
             .access = kAudit,
             .handler = [](const CommandContext& ctx) -> CommandOutcome {
               return list_audit_logs_by_org(ctx.app, ctx.signed_in_caller(), ctx.args.text("orgId"),
                                             ctx.args.optional_count("limit").value_or(kDefaultAuditListLimit));
             },
             .answer_type = "AuditLogDocument[]"});
  table.push_back({.name = "audit_get_audit_logs_by_actor_cmd",
             .params = {kApp, kSession, {"actorId", ParamKind::text}, {"limit", ParamKind::optional_count}},
             .access = kAudit,
             .handler = [](const CommandContext& ctx) -> CommandOutcome {
               return list_audit_logs_by_actor(ctx.app, ctx.signed_in_caller(), ctx.args.text("actorId"),
                                               ctx.args.optional_count("limit").value_or(kDefaultAuditListLimit));
             },
             .answer_type = "AuditLogDocument[]"});
  table.push_back({.name = "audit_get_audit_logs_by_action_cmd",
             .params = {kApp, kSession, {"orgId", ParamKind::text}, {"action", ParamKind::text}},
             .access = kAudit,
             .handler = [](const CommandContext& ctx) -> CommandOutcome {
               return list_audit_logs_by_action(ctx.app, ctx.signed_in_caller(), ctx.args.text("orgId"),
                                                ctx.args.text("action"));
             },
             .answer_type = "AuditLogDocument[]"});
  table.push_back({.name = "audit_get_audit_logs_by_resource_cmd",
             .params = {kApp,
                        kSession,
                        {"input", ParamKind::input_record, "AuditResourceFilterInput",
                         record_check({{"orgId", FieldKind::text},
                                       {"resource", FieldKind::text},
                                       {"resourceId", FieldKind::optional_text}})}},
             .access = kAudit,
             .handler = [](const CommandContext& ctx) -> CommandOutcome {
               const json::object& input = ctx.args.json("input").get_object();
               return list_audit_logs_by_resource(ctx.app, ctx.signed_in_caller(), input.at("orgId").get_string(),
                                                  input.at("resource").get_string(),
                                                  optional_field(input, "resourceId"));
             },
             .answer_type = "AuditLogDocument[]"});
  table.push_back({.name = "audit_get_audit_logs_by_date_range_cmd",
             .params = {kApp,
                        kSession,
                        {"orgId", ParamKind::text},
                        {"startDateIso", ParamKind::text},
                        {"endDateIso", ParamKind::text}},
             .access = kAudit,
             .handler = [](const CommandContext& ctx) -> CommandOutcome {
               return list_audit_logs_by_date_range(ctx.app, ctx.signed_in_caller(), ctx.args.text("orgId"),
                                                    ctx.args.text("startDateIso"), ctx.args.text("endDateIso"));
             },
             .answer_type = "AuditLogDocument[]"});
  table.push_back({.name = "audit_delete_old_audit_logs_cmd",
             .params = {kApp, kSession, {"beforeDateIso", ParamKind::text}},
             .access = kAudit,
             .handler = [](const CommandContext& ctx) -> CommandOutcome {
               return delete_old_audit_logs(ctx.app, ctx.signed_in_caller(), ctx.args.text("beforeDateIso"));
             },
             .answer_type = "number"});
  return table;
}

}  // namespace

std::span<const CommandSpec> audit_log_commands() {
  static const std::vector<CommandSpec> rows = build_rows();
  return rows;
}

}  // namespace oak
