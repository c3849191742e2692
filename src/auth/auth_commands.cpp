// The `auth_` command rows: sign-in, sign-out, the current user, registration
// and the device's local accounts. All but auth_delete_offline_user answer a
// bare value and reject the call with the failure text.
#include "auth/auth_commands.hpp"

#include "auth/client_user.hpp"
#include "auth/local_accounts.hpp"
#include "auth/registration.hpp"
#include "auth/session_file.hpp"
#include "auth/sign_in.hpp"
#include "core/command_row.hpp"

namespace oak {
namespace {

using namespace row;

// Copies borrowed text into a string of its own, so a RegistrationInput never points into the
// call's arguments. An absent value stays absent, while a present but empty text stays present as
// an empty string.
std::optional<std::string> owned(std::optional<std::string_view> text) {
  return text ? std::optional<std::string>(*text) : std::nullopt;
}

// Shared ending of sign-in and both registrations: a failure passes through with its error
// unchanged, and an account becomes the {user, sessionUser} answer of signed_in_user(). All three
// rows can therefore declare the same "SignedInUser" type.
Result<json::object> signed_in(Result<OfflineUser> user) {
  if (!user) return fail(std::move(user).error());
  return signed_in_user(*user);
}

// Session handling is left to login_offline_user(), which gets the session by reference; this
// wrapper only shapes the answer.
Result<json::object> login(const AppState& app, SessionState& session, std::string_view identifier,
                           std::string_view password) {
  return signed_in(login_offline_user(app, session, identifier, password));
}

Status logout(const AppState& app, SessionState& session) { return clear_session(app.secrets_dir(), session); }

// Having no user to return is an ordinary answer here, JSON null, and not a rejected call. That is
// why the return type is a plain value and the row declares "SignedInUser | null".
json::value current_user(const AppState& app, SessionState& session) {
  auto user = current_offline_user(app, session);
  return user ? json::value(signed_in_user(*user)) : json::value(nullptr);
}

Result<json::object> owner_registration(const AppState& app, SessionState& session, std::string_view email,
                                        std::string_view password, std::optional<std::string_view> username,
                                        std::optional<std::string_view> first_name,
                                        std::optional<std::string_view> last_name, std::string_view company_name) {
  // The input is filled by position, so the order must follow the members of RegistrationInput.
  // Username, first name and last name share one type, so swapping them would still compile. The
  // last two places, which join_registration() fills with the company id and the owner id, stay
  // empty because an owner registration is given neither.
  RegistrationInput input{std::string(email),     std::string(password), owned(username), owned(first_name),
                          owned(last_name),       std::string(company_name), {},            {}};
  return signed_in(register_owner(app, session, input));
}

Result<json::object> join_registration(const AppState& app, SessionState& session, std::string_view email,
                                       std::string_view password, std::optional<std::string_view> username,
                                       std::optional<std::string_view> first_name,
                                       std::optional<std::string_view> last_name, std::string_view company_id,
                                       std::string_view company_name, std::string_view owner_id) {
  // Same positions as in owner_registration(), with the last two filled: company id, then owner
  // id. The parameters arrive in another order (company id before company name), so they are
  // rearranged here.
  RegistrationInput input{std::string(email),     std::string(password),     owned(username),
                          owned(first_name),      owned(last_name),          std::string(company_name),
                          std::string(company_id), std::string(owner_id)};
  return signed_in(register_join(app, session, input));
}

}  // namespace

// The span points into a function-local static, which is built on the first call and lives until
// the program ends, so callers may keep it.
std::span<const CommandSpec> auth_commands() {
  // In each row the argument markers follow the parameter order of the bound function, and the
  // quoted names are the argument names of the call. An optional_text() marker pairs with an
  // optional parameter. Every row is open(); the two that serve only an owner,
  // auth_list_offline_users and auth_delete_offline_user, make that check inside their functions
  // through require_org_owner_context(), so it must stay there.
  static const std::vector<CommandSpec> kRows = {
      bind<&login>("auth_login", open(), bare("SignedInUser"), app, session, text("identifier"), text("password")),
      bind<&logout>("auth_logout", open(), bare("null"), app, session),
      bind<&has_offline_users>("auth_has_users", open(), bare("boolean"), app),
      bind<&current_user>("auth_get_current_user", open(), bare("SignedInUser | null"), app, session),
      bind<&owner_registration>("auth_register_owner", open(), bare("SignedInUser"), app, session, text("email"),
                                text("password"), optional_text("username"), optional_text("firstName"),
                                optional_text("lastName"), text("companyName")),
      bind<&join_registration>("auth_register_join", open(), bare("SignedInUser"), app, session, text("email"),
                               text("password"), optional_text("username"), optional_text("firstName"),
                               optional_text("lastName"), text("companyId"), text("companyName"), text("ownerId")),
      bind<&list_public_profiles>("auth_list_public_profiles", open(), bare("JsonObject[]"), app),
      bind<&list_companies>("auth_list_companies", open(), bare("JsonObject[]"), app),
      bind<&list_organisation_accounts>("auth_list_offline_users", open(), bare("JsonObject[]"), app, session),
      bind<&delete_organisation_account>("auth_delete_offline_user", open(), envelope("null"), app, session,
                                         text("userId")),
  };
  return kRows;
}

}  // namespace oak
