/*
 * Serves the account and company lists and lets an owner remove an account. The profile and
 * company lists need no session, while the owner's list and the removal first ask
 * require_org_owner_context() for the caller's company. Accounts come from the users file and
 * companies from the organisations collection. The owner's list takes any account that names the
 * company, but removal asks for more, so a listed account is not always removable.
 */
#include "auth/local_accounts.hpp"

#include "auth/access.hpp"
#include "auth/account_school.hpp"
#include "auth/identifier_text.hpp"
#include "auth/offline_users_file.hpp"
#include "store/collection_store.hpp"
#include "core/api_response.hpp"
#include "store/collection_names.hpp"
#include "json/json_members.hpp"
#include "platform/text.hpp"

namespace oak {
namespace {

// The account's organisation as the account itself names it, a pending one
// included: the scope in which an owner may see and remove it.
bool account_of_company(const OfflineUser& user, std::string_view company_id) {
  // Any one of the three places is enough, and an absent one equals no company id.
  if (user.company_id && *user.company_id == company_id) return true;
  return user.metadata_text("companyId") == company_id || user.metadata_text("pendingCompanyId") == company_id;
}

}  // namespace

json::object public_profile_of(const OfflineUser& user) {
  // Trimming removes the joining space when one name is missing: "Ada" without a last name gives
  // "Ada" and the initials "A". With both blank, the username is shown, else the e-mail's local
  // part.
  std::string display_name = trimmed(user.first_name.value_or("") + " " + user.last_name.value_or(""));
  if (display_name.empty()) display_name = user.username ? *user.username : email_local_part(user.email);

  json::object profile;
  profile.emplace("id", user.id);
  profile.emplace("email", user.email);
  if (user.username) profile.emplace("username", *user.username);
  if (user.first_name) profile.emplace("firstName", *user.first_name);
  if (user.last_name) profile.emplace("lastName", *user.last_name);
  // Taken from the account's own field only, so a person still waiting to join has no companyId on
  // the card.
  if (user.company_id) profile.emplace("companyId", *user.company_id);
  if (auto company_name = user.metadata_text("companyName")) profile.emplace("companyName", *company_name);
  profile.emplace("displayName", display_name);
  profile.emplace("initials", word_initials(display_name));
  profile.emplace("loginIdentifier", user.username ? *user.username : user.email);
  return profile;
}

Result<json::array> list_public_profiles(const AppState& app) {
  OAK_ASSIGN_OR_RETURN(std::vector<OfflineUser> users, load_offline_users(app.secrets_dir()));
  json::array profiles;
  for (const OfflineUser& user : users) profiles.emplace_back(public_profile_of(user));
  return profiles;
}

Result<json::array> list_companies(const AppState& app) {
  OAK_ASSIGN_OR_RETURN(json::array orgs, load_collection(app.db_dir(), kOrgs));
  json::array companies;
  for (const json::value& org : orgs) {
    // An entry that is not an object, or has no usable id or no text name, is left out and does
    // not fail the whole list.
    if (!org.is_object()) continue;
    const json::object& document = org.get_object();
    const json::value* raw_id = document.if_contains("_id");
    auto id = raw_id ? id_value(*raw_id) : std::nullopt;
    const json::value* name = document.if_contains("name");
    if (!id || name == nullptr || !name->is_string()) continue;
    json::object summary;
    summary.emplace("id", *id);
    summary.emplace("name", name->get_string());
    summary.emplace("createdByUserId", text_member_or(document, "ownerId"));
    companies.emplace_back(std::move(summary));
  }
  return companies;
}

Result<json::array> list_organisation_accounts(const AppState& app, const SessionState& session) {
  OAK_ASSIGN_OR_RETURN(CallerContext owner, require_org_owner_context(app, session));
  OAK_ASSIGN_OR_RETURN(std::vector<OfflineUser> users, load_offline_users(app.secrets_dir()));
  json::array views;
  for (const OfflineUser& user : users) {
    // The owner's own account is matched by id, so it is listed even if it does not name the
    // company itself.
    if (user.id == owner.user.id || account_of_company(user, owner.company_id)) {
      views.emplace_back(offline_user_view(user));
    }
  }
  return views;
}

Result<Answer> delete_organisation_account(const AppState& app, const SessionState& session,
                                                std::string_view user_id) {
  OAK_ASSIGN_OR_RETURN(CallerContext owner, require_org_owner_context(app, session));
  // Checked before the users file is touched.
  if (user_id == owner.user.id) return refused("You cannot delete your own account while signed in");
  OAK_TRY(modify_offline_users(app.secrets_dir(), [&](std::vector<OfflineUser>& users) -> Status {
    const auto before = users.size();
    // Seen when it names the school, removed only when it is the school's alone.
    std::erase_if(users, [&](const OfflineUser& user) {
      return user.id == user_id && account_school(user) == owner.company_id;
    });
    // An unchanged size means nothing matched. An account of another school gets the same text as
    // an unknown id, so the caller cannot tell the two apart.
    if (users.size() == before) return fail("User not found");
    return {};
  }));
  return answered(nullptr);
}

}  // namespace oak
