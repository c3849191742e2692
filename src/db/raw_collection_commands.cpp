// read_collection, write_collection and list_db_collections: bare answers,
// failures reject the call. Only the signed-in organisation owner may read
// or write, and only their own organisation's documents: as raw access to
// every school's data (accounts and payroll included) they would otherwise
// be open to anyone. The listing shows file names and counts, no content,
// and stays open for the settings page's backend card.
#include "db/raw_collection_commands.hpp"
#include "core/command.hpp"
#include "db/raw_collections.hpp"

namespace oak {

namespace {

std::vector<CommandSpec> build_rows() {
  std::vector<CommandSpec> table;
  table.push_back({.name = "read_collection",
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
             },
             .answer_type = "JsonObject[]"});
  table.push_back({.name = "write_collection",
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
             },
             .answer_type = "null"});
  table.push_back({.name = "list_db_collections",
             .params = {{"state", ParamKind::app_state}},
             .answer = AnswerKind::bare,
             .handler = [](const CommandContext& ctx) -> CommandOutcome {
               return json::value(describe_local_collections(ctx.app));
             },
             .answer_type = "CollectionFileInfo[]"});
  return table;
}

}  // namespace

std::span<const CommandSpec> store_commands() {
  static const std::vector<CommandSpec> rows = build_rows();
  return rows;
}

}  // namespace oak
