// read_collection, write_collection and list_db_collections: bare answers,
// failures reject the call. Only the signed-in organisation owner may use
// them, and only on their own organisation's documents: as raw access to
// every school's data (accounts and payroll included) they would otherwise
// be open to anyone.
#include "db/raw_collections.hpp"
#include "lib/command_table.hpp"
#include "lib/commands.hpp"

namespace oak {

void register_store_commands(CommandTable& table) {
  table.add({.name = "read_collection",
             .params = {{"state", ParamKind::app_state},
                        {"session", ParamKind::session_state},
                        {"collection", ParamKind::text}},
             .answer = AnswerKind::bare,
             .access = Access::org_owner(),
             .handler = [](const CommandContext& ctx) -> CommandOutcome {
               OAK_ASSIGN_OR_RETURN(json::array documents,
                                    read_org_collection(ctx.app, ctx.args.text("collection"),
                                                        ctx.signed_in_caller().company_id));
               return json::value(std::move(documents));
             }});
  table.add({.name = "write_collection",
             .params = {{"state", ParamKind::app_state},
                        {"session", ParamKind::session_state},
                        {"collection", ParamKind::text},
                        {"docs", ParamKind::list}},
             .answer = AnswerKind::bare,
             .access = Access::org_owner(),
             .handler = [](const CommandContext& ctx) -> CommandOutcome {
               OAK_TRY(replace_org_collection(ctx.app, ctx.args.text("collection"), ctx.signed_in_caller().company_id,
                                              ctx.args.json("docs").get_array()));
               return json::value(nullptr);
             }});
  table.add({.name = "list_db_collections",
             .params = {{"state", ParamKind::app_state}, {"session", ParamKind::session_state}},
             .answer = AnswerKind::bare,
             .access = Access::org_owner(),
             .handler = [](const CommandContext& ctx) -> CommandOutcome {
               return json::value(describe_local_collections(ctx.app));
             }});
}

}  // namespace oak
