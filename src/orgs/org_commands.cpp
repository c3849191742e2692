// The organisation commands. Each answers the envelope; a caller who is not
// signed in, and store failures, reject the call.
#include "auth/identity_commands.hpp"
#include "auth/record_fields.hpp"
#include "lib/command_table.hpp"
#include "orgs/orgs.hpp"

namespace oak {
namespace {

const ParamSpec kApp{"app", ParamKind::app_state};
const ParamSpec kSession{"session", ParamKind::session_state};
constexpr std::uint64_t kDefaultSearchLimit = 10;

}  // namespace

void register_org_commands(CommandTable& table) {
  table.add({.name = "org_create_cmd",
             .params = {kApp, kSession, {"data", ParamKind::json_value}},
             .handler = [](const CommandContext& ctx) -> CommandOutcome {
               return create_org(ctx.app, ctx.session, ctx.args.json("data"));
             }});
  table.add({.name = "org_get_cmd",
             .params = {kApp, kSession, {"orgId", ParamKind::text}},
             .handler = [](const CommandContext& ctx) -> CommandOutcome {
               return get_org(ctx.app, ctx.session, ctx.args.text("orgId"));
             }});
  table.add({.name = "org_search_cmd",
             .params = {kApp, kSession, {"query", ParamKind::text}, {"limit", ParamKind::optional_count}},
             .handler = [](const CommandContext& ctx) -> CommandOutcome {
               return search_orgs(ctx.app, ctx.session, ctx.args.text("query"),
                                  ctx.args.optional_count("limit").value_or(kDefaultSearchLimit));
             }});
  table.add({.name = "org_sync_local_cmd",
             .params = {kApp,
                        kSession,
                        {"input", ParamKind::optional_record, "SyncLocalOrgInput",
                         record_check({{"companyId", FieldKind::optional_text},
                                       {"companyName", FieldKind::optional_text},
                                       {"email", FieldKind::optional_text}})}},
             .handler = [](const CommandContext& ctx) -> CommandOutcome {
               static const json::value kNone;
               return sync_local_org(ctx.app, ctx.session, ctx.args.has("input") ? ctx.args.json("input") : kNone);
             }});
}

}  // namespace oak
