// The organisation commands. Each answers the envelope; a caller who is not
// signed in, and store failures, reject the call.
#include "orgs/org_commands.hpp"
#include "core/command.hpp"
#include "auth/record_fields.hpp"
#include "orgs/orgs.hpp"

namespace oak {
namespace {

const ParamSpec kApp{"app", ParamKind::app_state};
const ParamSpec kSession{"session", ParamKind::session_state};
constexpr std::uint64_t kDefaultSearchLimit = 10;

}  // namespace

namespace {

std::vector<CommandSpec> build_rows() {
  std::vector<CommandSpec> table;
  table.push_back({.name = "org_create_cmd",
             .params = {kApp, kSession, {"data", ParamKind::json_value}},
             .handler = [](const CommandContext& ctx) -> CommandOutcome {
               return create_org(ctx.app, ctx.session, ctx.args.json("data"));
             },
             .answer_type = "OrgDocument"});
  table.push_back({.name = "org_get_cmd",
             .params = {kApp, kSession, {"orgId", ParamKind::text}},
             .handler = [](const CommandContext& ctx) -> CommandOutcome {
               return get_org(ctx.app, ctx.session, ctx.args.text("orgId"));
             },
             .answer_type = "OrgDocument"});
  table.push_back({.name = "org_search_cmd",
             .params = {kApp, kSession, {"query", ParamKind::text}, {"limit", ParamKind::optional_count}},
             .handler = [](const CommandContext& ctx) -> CommandOutcome {
               return search_orgs(ctx.app, ctx.session, ctx.args.text("query"),
                                  ctx.args.optional_count("limit").value_or(kDefaultSearchLimit));
             },
             .answer_type = "OrgDocument[]"});
  table.push_back({.name = "org_sync_local_cmd",
             .params = {kApp,
                        kSession,
                        {"input", ParamKind::optional_record, "SyncLocalOrgInput",
                         record_check({{"companyId", FieldKind::optional_text},
                                       {"companyName", FieldKind::optional_text},
                                       {"email", FieldKind::optional_text}})}},
             .handler = [](const CommandContext& ctx) -> CommandOutcome {
               static const json::value kNone;
               return sync_local_org(ctx.app, ctx.session, ctx.args.has("input") ? ctx.args.json("input") : kNone);
             },
             .answer_type = "unknown"});
  return table;
}

}  // namespace

std::span<const CommandSpec> org_commands() {
  static const std::vector<CommandSpec> rows = build_rows();
  return rows;
}

}  // namespace oak
