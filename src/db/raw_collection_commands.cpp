// read_collection, write_collection and list_db_collections: bare answers,
// failures reject the call. Open for now; the identity area adds their check.
#include "db/raw_collections.hpp"
#include "lib/command_table.hpp"
#include "lib/commands.hpp"

namespace oak {

void register_store_commands(CommandTable& table) {
  table.add({.name = "read_collection",
             .params = {{"state", ParamKind::app_state}, {"collection", ParamKind::text}},
             .answer = AnswerKind::bare,
             .handler = [](const CommandContext& ctx) -> CommandOutcome {
               OAK_ASSIGN_OR_RETURN(json::array documents, read_named_collection(ctx.app, ctx.args.text("collection")));
               return json::value(std::move(documents));
             }});
  table.add({.name = "write_collection",
             .params = {{"state", ParamKind::app_state},
                        {"collection", ParamKind::text},
                        {"docs", ParamKind::list}},
             .answer = AnswerKind::bare,
             .handler = [](const CommandContext& ctx) -> CommandOutcome {
               OAK_TRY(replace_named_collection(ctx.app, ctx.args.text("collection"),
                                                ctx.args.json("docs").get_array()));
               return json::value(nullptr);
             }});
  table.add({.name = "list_db_collections",
             .params = {{"state", ParamKind::app_state}},
             .answer = AnswerKind::bare,
             .handler = [](const CommandContext& ctx) -> CommandOutcome {
               return json::value(describe_local_collections(ctx.app));
             }});
}

}  // namespace oak
