/*
 * Creates a local account, either as owner of a new organisation or as a person waiting to join
 * one, and signs it in. Both paths check the input, store the account, append a record to a
 * collection, then write the session and the users document, stopping at the first failure. The
 * later steps work from the account as the store returned it, so they carry its generated id and
 * folded e-mail rather than the text typed. The owner path writes the account twice, because its
 * metadata names an id that exists only after the first write.
 */
#include "auth/registration.hpp"

#include "auth/offline_users_file.hpp"
#include "auth/session_file.hpp"
#include "auth/sign_in.hpp"
#include "auth/users_document.hpp"
#include "store/collection_store.hpp"
#include "core/ids.hpp"
#include "core/clock.hpp"
#include "store/collection_names.hpp"
#include "json/json_members.hpp"
#include "platform/text.hpp"

namespace oak {
namespace {

// An account without an e-mail or a password could never be told apart or
// signed into safely; over-long texts are refused before hashing.
Status check_credentials(const RegistrationInput& input) {
  if (is_blank(input.email)) return fail("Email is required");
  if (identifier_too_long(input.email)) return fail("Email is too long");
  // A blank username passes here; add_offline_user stores it as none.
  if (input.username && identifier_too_long(*input.username)) return fail("Username is too long");
  if (input.password.empty()) return fail("Password is required");
  // The limit counts bytes, so a letter such as "é" uses two of them in UTF-8.
  if (input.password.size() > kMaxPasswordLength) return fail("Password is too long");
  return {};
}

NewOfflineUser new_account(const RegistrationInput& input, json::object metadata) {
  return NewOfflineUser{input.email, input.password, input.username, input.first_name, input.last_name,
                        json::value(std::move(metadata))};
}

// The owner id is a JSON value rather than a string so that the first write can pass null for it.
json::object owner_metadata(json::value owner_id, const std::string& company_id, const std::string& company_name) {
  json::object metadata;
  metadata.emplace("role", "owner");
  metadata.emplace("companyOwnerId", std::move(owner_id));
  metadata.emplace("onCompleteSetup", true);
  metadata.emplace("companyId", company_id);
  metadata.emplace("companyName", company_name);
  return metadata;
}

Status append_organisation(const AppState& app, const OfflineUser& owner, const std::string& company_id,
                           const std::string& company_name) {
  return modify_collection(app.db_dir(), kOrgs, [&](json::array& orgs) -> Result<WriteBack> {
    for (const json::value& org : orgs) {
      const json::value* id = org.is_object() ? org.get_object().if_contains("_id") : nullptr;
      // An organisation that already has this id is left as it is and the step still succeeds,
      // with nothing written.
      if (id && id_value(*id) == company_id) return WriteBack::no;
    }
    json::object document;
    document.emplace("_id", company_id);
    document.emplace("name", company_name);
    document.emplace("email", owner.email);
    document.emplace("ownerId", owner.id);
    document.emplace("createdAt", now_iso_string());
    orgs.emplace_back(std::move(document));
    return WriteBack::yes;
  });
}

// No search for an earlier request is made: register_join has only just created the user id it is
// called with.
Status append_join_request(const AppState& app, const OfflineUser& user, const RegistrationInput& input) {
  return modify_collection(app.db_dir(), kJoinRequests, [&](json::array& requests) -> Result<WriteBack> {
    json::object request;
    request.emplace("_id", new_random_id());
    request.emplace("companyId", input.company_id);
    request.emplace("userId", user.id);
    request.emplace("userEmail", user.email);
    request.emplace("userName", request_user_name(user));
    request.emplace("companyName", input.company_name);
    request.emplace("ownerId", input.owner_id);
    request.emplace("status", "pending");
    request.emplace("requestedAt", now_millis());
    request.emplace("createdAt", now_iso_string());
    requests.emplace_back(std::move(request));
    return WriteBack::yes;
  });
}

Status sign_in_registered(const AppState& app, SessionState& session, const OfflineUser& user) {
  // The session goes first, so if it cannot be written the users document is not touched.
  OAK_TRY(write_session(app.secrets_dir(), session, user.id, user.email));
  return upsert_user_document(app, user);
}

}  // namespace

std::string request_user_name(const OfflineUser& user) {
  // With only a first name, "Ada " is trimmed to "Ada"; with neither name the single space trims
  // to nothing and the e-mail is used.
  std::string name = trimmed(user.first_name.value_or("") + " " + user.last_name.value_or(""));
  return name.empty() ? user.email : name;
}

Result<OfflineUser> register_owner(const AppState& app, SessionState& session, const RegistrationInput& input) {
  const std::string company_name = trimmed(input.company_name);
  if (company_name.empty()) return fail("Company name is required");
  OAK_TRY(check_credentials(input));
  // Made before the account, since the account's metadata, its company_id and the organisation's
  // "_id" must all hold the same value.
  const std::string company_id = new_random_id();

  OAK_ASSIGN_OR_RETURN(OfflineUser created, add_offline_user(app.secrets_dir(),
                                                             new_account(input, owner_metadata(nullptr, company_id,
                                                                                               company_name))));
  // Fields left unset in the patch keep their stored values, but metadata is replaced whole. That
  // is why the second owner_metadata call repeats every member, although only "companyOwnerId"
  // changes, from null to the account's own id.
  OfflineUserPatch link;
  link.company_id = company_id;
  link.metadata = owner_metadata(json::value(created.id), company_id, company_name);
  OAK_ASSIGN_OR_RETURN(OfflineUser owner, update_offline_user(app.secrets_dir(), created.id, link));

  OAK_TRY(append_organisation(app, owner, company_id, company_name));
  OAK_TRY(sign_in_registered(app, session, owner));
  return owner;
}

Result<OfflineUser> register_join(const AppState& app, SessionState& session, const RegistrationInput& input) {
  OAK_TRY(check_credentials(input));
  json::object metadata;
  // The account's company_id stays unset while the request is open; the organisation asked for is
  // recorded only under the "pending" keys.
  metadata.emplace("role", "pending");
  metadata.emplace("onCompleteSetup", false);
  metadata.emplace("pendingCompanyId", input.company_id);
  metadata.emplace("pendingCompanyName", input.company_name);
  OAK_ASSIGN_OR_RETURN(OfflineUser user, add_offline_user(app.secrets_dir(), new_account(input, std::move(metadata))));
  OAK_TRY(append_join_request(app, user, input));
  OAK_TRY(sign_in_registered(app, session, user));
  return user;
}

}  // namespace oak
