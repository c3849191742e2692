// The `auth_` commands: sign-in, sign-out, the current user, registration and
// the device's local accounts. All but auth_delete_offline_user answer a bare
// value and reject the call with the failure text.
#include "auth/auth_commands.hpp"
#include "core/command.hpp"
#include "auth/client_user.hpp"
#include "auth/local_accounts.hpp"
#include "auth/registration.hpp"
#include "auth/session_file.hpp"
#include "auth/sign_in.hpp"
#include "core/app_state.hpp"

namespace oak {
namespace {

const ParamSpec kApp{"app", ParamKind::app_state};
const ParamSpec kSession{"session", ParamKind::session_state};

template <class T>
CommandOutcome bare(Result<T> result) {
  if (!result) return fail(std::move(result).error());
  return json::value_from(std::move(result).value());
}

CommandOutcome signed_in_answer(Result<OfflineUser> user) {
  if (!user) return fail(std::move(user).error());
  return json::value(signed_in_user(*user));
}

RegistrationInput registration_input(const CommandArgs& args, bool joining) {
  RegistrationInput input;
  input.email = args.text("email");
  input.password = args.text("password");
  input.username = args.optional_text("username");
  input.first_name = args.optional_text("firstName");
  input.last_name = args.optional_text("lastName");
  input.company_name = args.text("companyName");
  if (joining) {
    input.company_id = args.text("companyId");
    input.owner_id = args.text("ownerId");
  }
  return input;
}

}  // namespace

namespace {

std::vector<CommandSpec> build_rows() {
  std::vector<CommandSpec> table;
  table.push_back({.name = "auth_login",
             .params = {kApp, kSession, {"identifier", ParamKind::text}, {"password", ParamKind::text}},
             .answer = AnswerKind::bare,
             .handler = [](const CommandContext& ctx) -> CommandOutcome {
               return signed_in_answer(
                   login_offline_user(ctx.app, ctx.session, ctx.args.text("identifier"), ctx.args.text("password")));
             },
             .answer_type = "SignedInUser"});
  table.push_back({.name = "auth_logout",
             .params = {kApp, kSession},
             .answer = AnswerKind::bare,
             .handler = [](const CommandContext& ctx) -> CommandOutcome {
               OAK_TRY(clear_session(ctx.app.secrets_dir(), ctx.session));
               return json::value(nullptr);
             },
             .answer_type = "null"});
  table.push_back({.name = "auth_has_users",
             .params = {kApp},
             .answer = AnswerKind::bare,
             .handler = [](const CommandContext& ctx) -> CommandOutcome { return bare(has_offline_users(ctx.app)); },
             .answer_type = "boolean"});
  table.push_back({.name = "auth_get_current_user",
             .params = {kApp, kSession},
             .answer = AnswerKind::bare,
             .handler = [](const CommandContext& ctx) -> CommandOutcome {
               auto user = current_offline_user(ctx.app, ctx.session);
               if (!user) return json::value(nullptr);
               return json::value(signed_in_user(*user));
             },
             .answer_type = "SignedInUser | null"});
  table.push_back({.name = "auth_register_owner",
             .params = {kApp,
                        kSession,
                        {"email", ParamKind::text},
                        {"password", ParamKind::text},
                        {"username", ParamKind::optional_text},
                        {"firstName", ParamKind::optional_text},
                        {"lastName", ParamKind::optional_text},
                        {"companyName", ParamKind::text}},
             .answer = AnswerKind::bare,
             .handler = [](const CommandContext& ctx) -> CommandOutcome {
               return signed_in_answer(register_owner(ctx.app, ctx.session, registration_input(ctx.args, false)));
             },
             .answer_type = "SignedInUser"});
  table.push_back({.name = "auth_register_join",
             .params = {kApp,
                        kSession,
                        {"email", ParamKind::text},
                        {"password", ParamKind::text},
                        {"username", ParamKind::optional_text},
                        {"firstName", ParamKind::optional_text},
                        {"lastName", ParamKind::optional_text},
                        {"companyId", ParamKind::text},
                        {"companyName", ParamKind::text},
                        {"ownerId", ParamKind::text}},
             .answer = AnswerKind::bare,
             .handler = [](const CommandContext& ctx) -> CommandOutcome {
               return signed_in_answer(register_join(ctx.app, ctx.session, registration_input(ctx.args, true)));
             },
             .answer_type = "SignedInUser"});
  table.push_back({.name = "auth_list_public_profiles",
             .params = {kApp},
             .answer = AnswerKind::bare,
             .handler = [](const CommandContext& ctx) -> CommandOutcome {
               return bare(list_public_profiles(ctx.app));
             },
             .answer_type = "JsonObject[]"});
  table.push_back({.name = "auth_list_companies",
             .params = {kApp},
             .answer = AnswerKind::bare,
             .handler = [](const CommandContext& ctx) -> CommandOutcome { return bare(list_companies(ctx.app)); },
             .answer_type = "JsonObject[]"});
  table.push_back({.name = "auth_list_offline_users",
             .params = {kApp, kSession},
             .answer = AnswerKind::bare,
             .handler = [](const CommandContext& ctx) -> CommandOutcome {
               return bare(list_organisation_accounts(ctx.app, ctx.session));
             },
             .answer_type = "JsonObject[]"});
  table.push_back({.name = "auth_delete_offline_user",
             .params = {kApp, kSession, {"userId", ParamKind::text}},
             .answer = AnswerKind::envelope,
             .handler = [](const CommandContext& ctx) -> CommandOutcome {
               return delete_organisation_account(ctx.app, ctx.session, ctx.args.text("userId"));
             },
             .answer_type = "null"});
  return table;
}

}  // namespace

std::span<const CommandSpec> auth_commands() {
  static const std::vector<CommandSpec> rows = build_rows();
  return rows;
}

}  // namespace oak
