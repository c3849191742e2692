// The profile commands: the read and the edit answer the envelope, the
// display name a bare text.
#include "user_profile/profile_commands.hpp"
#include "core/command.hpp"
#include "auth/record_fields.hpp"
#include "user_profile/profile.hpp"

namespace oak {
namespace {

const ParamSpec kApp{"app", ParamKind::app_state};
const ParamSpec kSession{"session", ParamKind::session_state};

}  // namespace

namespace {

std::vector<CommandSpec> build_rows() {
  std::vector<CommandSpec> table;
  table.push_back({.name = "user_profile_get_current_cmd",
             .params = {kApp, kSession},
             .handler = [](const CommandContext& ctx) -> CommandOutcome {
               return get_current_profile(ctx.app, ctx.session);
             },
             .answer_type = "UserProfile"});
  table.push_back({.name = "user_profile_get_display_name_cmd",
             .params = {kApp, kSession},
             .answer = AnswerKind::bare,
             .handler = [](const CommandContext& ctx) -> CommandOutcome {
               return json::value(get_display_name(ctx.app, ctx.session));
             },
             .answer_type = "string"});
  table.push_back({.name = "user_profile_update_current_cmd",
             .params = {kApp,
                        kSession,
                        {"input", ParamKind::input_record, "UserProfileInput",
                         record_check({{"firstName", FieldKind::text},
                                       {"lastName", FieldKind::text},
                                       {"username", FieldKind::optional_text},
                                       {"phone", FieldKind::optional_text},
                                       {"imageUrl", FieldKind::optional_text}})}},
             .handler = [](const CommandContext& ctx) -> CommandOutcome {
               const json::object& record = ctx.args.json("input").get_object();
               UserProfileInput input{std::string(record.at("firstName").get_string()),
                                      std::string(record.at("lastName").get_string()),
                                      optional_field(record, "username"), optional_field(record, "phone"),
                                      optional_field(record, "imageUrl")};
               return update_current_profile(ctx.app, ctx.session, input);
             },
             .answer_type = "UserProfile"});
  return table;
}

}  // namespace

std::span<const CommandSpec> user_profile_commands() {
  static const std::vector<CommandSpec> rows = build_rows();
  return rows;
}

}  // namespace oak
