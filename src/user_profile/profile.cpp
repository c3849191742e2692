/*
 * Reads and edits the signed-in user's profile, which is spread over two stores: the account in
 * the offline users file and a document in the users collection. Reading merges them field by
 * field, with a fixed order of preference for each, and both the profile answer and the display
 * name are built from that merge. An edit checks its input first, then writes the users document,
 * then the account, and answers from the values it has just used.
 */
#include "user_profile/profile.hpp"

#include "auth/access.hpp"
#include "auth/client_user.hpp"
#include "auth/identifier_text.hpp"
#include "auth/offline_users_file.hpp"
#include "auth/sign_in.hpp"
#include "store/collection_store.hpp"
#include "core/api_response.hpp"
#include "core/ids.hpp"
#include "core/clock.hpp"
#include "json/json_members.hpp"
#include "store/collection_names.hpp"
#include "platform/text.hpp"

namespace oak {
namespace {

// Stands in for a missing document or metadata object, so lookups need no null checks. It lives as
// long as the program, which lets `object_member` return a reference to it.
const json::object kEmpty;

// Either field is enough, so a document that carries only one of the two is still found.
bool is_own_document(const json::object& document, std::string_view user_id) {
  return text_member(document, "clerkId") == user_id || text_member(document, "id") == user_id;
}

// The user's document: the first whose clerkId, else id, is the user's id.
json::object* find_user_document(json::array& documents, std::string_view user_id) {
  // The pointer leads into the array itself, so edits through it change the stored document. It
  // must not be used after the array has grown.
  for (json::value& document : documents) {
    if (document.is_object() && is_own_document(document.get_object(), user_id)) return &document.get_object();
  }
  return nullptr;
}

const json::object& object_member(const json::object* document, std::string_view key) {
  // A null document, an absent key and a value that is not an object all end as the empty object.
  const json::value* value = document ? document->if_contains(key) : nullptr;
  return value && value->is_object() ? value->get_object() : kEmpty;
}

// The first source that holds a text (a blank text still counts as held).
std::optional<std::string> first_held(std::initializer_list<std::optional<std::string_view>> sources) {
  for (const auto& source : sources) {
    // Held blank beats a later text: for sources "" and "Ann" the result is "", not "Ann". Callers
    // that want blank to mean absent trim the result afterwards.
    if (source) return std::string(*source);
  }
  return std::nullopt;
}

// The merged view sent to the client. The four plain strings are always in the JSON, even when
// empty; an optional without a value leaves its key out altogether rather than writing null.
struct Profile {
  std::string id, email, first_name, last_name;
  std::optional<std::string> username, phone, image_url, role, company_id, company_name;

  json::object to_json() const {
    json::object out;
    out.emplace("id", id);
    out.emplace("email", email);
    out.emplace("firstName", first_name);
    out.emplace("lastName", last_name);
    const auto put = [&](const char* key, const std::optional<std::string>& value) {
      if (value) out.emplace(key, *value);
    };
    put("username", username);
    put("phone", phone);
    put("imageUrl", image_url);
    put("role", role);
    put("companyId", company_id);
    put("companyName", company_name);
    return out;
  }
};

std::optional<std::string> trimmed_non_blank(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  std::string value = trimmed(*text);
  if (value.empty()) return std::nullopt;
  return value;
}

std::optional<std::string> resolved_company(const AppState& app, const OfflineUser& user) {
  // A lookup that gives no company is not an error here: reading falls back to the placeholder,
  // and an edit leaves `orgId` alone.
  auto company = company_of_user(app, user);
  if (!company) return std::nullopt;
  return *company;
}

// Fails only without a signed-in user or when the users collection cannot be loaded. A user who
// has no document yet still gets a profile, from the account alone.
Result<Profile> read_profile(const AppState& app, const SessionState& session) {
  auto user = current_offline_user(app, session);
  if (!user) return fail("Not signed in");
  const std::string company = resolved_company(app, *user).value_or(kFallbackCompanyId);
  OAK_ASSIGN_OR_RETURN(json::array documents, load_collection(app.db_dir(), kUsers));
  const json::object* document = find_user_document(documents, user->id);
  const json::object& doc = document ? *document : kEmpty;
  const json::object& doc_metadata = object_member(document, "metadata");
  const json::object& account_metadata = user->metadata_object() ? *user->metadata_object() : kEmpty;

  Profile profile;
  profile.id = user->id;
  // The order of sources differs by field: for the e-mail and phone the document comes first,
  // while names, username, image, role and company name prefer the account.
  profile.email = first_held({text_member(doc, "email"), user->email}).value_or("");
  // Trimming comes after the choice, so an account name of spaces still wins over the document's
  // and ends up empty.
  profile.first_name = trimmed(first_held({user->first_name, text_member(doc, "firstName")}).value_or(""));
  profile.last_name = trimmed(first_held({user->last_name, text_member(doc, "lastName")}).value_or(""));
  profile.username = trimmed_non_blank(
      first_held({user->username, text_member(doc, "username"), text_member(doc_metadata, "username")}));
  profile.phone = trimmed_non_blank(first_held({text_member(doc, "phone"), text_member(doc_metadata, "phone")}));
  profile.image_url = trimmed_non_blank(
      first_held({text_member(account_metadata, "imageUrl"), text_member(doc_metadata, "imageUrl")}));
  profile.role = first_held({text_member(account_metadata, "role"), text_member(doc, "role")});
  profile.company_id = company;
  profile.company_name =
      first_held({text_member(account_metadata, "companyName"), text_member(doc_metadata, "companyName")});
  return profile;
}


// A username names one account at sign-in: it may not equal another
// account's e-mail or username, nor another users document's username.
bool username_taken(const json::array& documents, const std::vector<OfflineUser>& accounts,
                    const OfflineUser& user, std::string_view username) {
  for (const json::value& document : documents) {
    // The user's own document is passed over, so saving the profile with an unchanged username is
    // not refused.
    if (!document.is_object() || is_own_document(document.get_object(), user.id)) continue;
    auto other = text_member(document.get_object(), "username");
    if (other && equals_ignoring_ascii_case(*other, username)) return true;
  }
  // Accounts are compared with the folded form of the wanted name and their own side lowercased,
  // so case alone does not make a username new.
  const std::string folded = fold_identifier(username);
  for (const OfflineUser& account : accounts) {
    if (account.id == user.id) continue;
    if (lower_unicode(account.email) == folded) return true;
    if (account.username && lower_unicode(*account.username) == folded) return true;
  }
  return false;
}

// No value means leave what is stored, not clear it: an edit with a blank phone keeps the number
// already there.
void set_when(json::object& object, const char* key, const std::optional<std::string>& value) {
  if (value) object.insert_or_assign(key, *value);
}

}  // namespace

Answer get_current_profile(const AppState& app, const SessionState& session) {
  auto profile = read_profile(app, session);
  if (!profile) return refused(profile.error());
  return answered(profile->to_json());
}

std::string get_display_name(const AppState& app, const SessionState& session) {
  auto profile = read_profile(app, session);
  if (!profile) return "User";
  // The outer trim drops the joining space when one name is empty: "" and "Lee" give "Lee". With
  // both empty the username is used, then the part of the e-mail before the @.
  std::string name = trimmed(profile->first_name + " " + profile->last_name);
  if (!name.empty()) return name;
  if (profile->username) return *profile->username;
  return email_local_part(profile->email);
}

Answer update_current_profile(const AppState& app, const SessionState& session, const UserProfileInput& input) {
  auto user = current_offline_user(app, session);
  if (!user) return refused("Not signed in");
  // The placeholder company is for display; a document gets an orgId only
  // when the user's company is known.
  const std::optional<std::string> company = resolved_company(app, *user);
  const std::string first_name = trimmed(input.first_name);
  // Only the first name is required. With an empty last name, "Ann" and "" make the full name
  // "Ann".
  if (first_name.empty()) return refused("First name is required");
  const std::string last_name = trimmed(input.last_name);
  const std::optional<std::string> username = trimmed_non_blank(input.username);
  if (username && identifier_too_long(*username)) return refused("Username is too long");
  const std::optional<std::string> phone = trimmed_non_blank(input.phone);
  const std::optional<std::string> image_url = trimmed_non_blank(input.image_url);
  const std::string full_name = trimmed(first_name + " " + last_name);

  // Works on a copy and touches three keys, so a role or company name held in the metadata
  // survives the edit. Metadata that is not an object is returned as it was.
  const auto with_details = [&](const std::optional<json::value>& stored) {
    json::value metadata = stored ? *stored : json::value(json::object{});
    if (metadata.is_object()) {
      set_when(metadata.get_object(), "phone", phone);
      set_when(metadata.get_object(), "imageUrl", image_url);
      set_when(metadata.get_object(), "username", username);
    }
    return metadata;
  };
  const json::value metadata = with_details(user->metadata);
  const std::string role = user->metadata_text("role").value_or("user");
  const std::optional<std::string> company_name = user->metadata_text("companyName");

  // Both stores change together: a broken accounts file stops the edit
  // before anything is written.
  auto accounts = load_offline_users(app.secrets_dir());
  if (!accounts) return refused(accounts.error());

  // Carries the refusal out of the callback. A taken username is not a store failure: the callback
  // returns `WriteBack::no`, `stored` still reads as success, and this has to be checked
  // separately.
  std::optional<std::string> refusal;
  Status stored = modify_collection(app.db_dir(), kUsers, [&](json::array& documents) -> Result<WriteBack> {
    // Checked inside the modification, against the same documents that are about to be written.
    if (username && username_taken(documents, *accounts, *user, *username)) {
      refusal = "Username is already taken";
      return WriteBack::no;
    }
    // Keys not named here, such as `_id` and `createdAt`, keep their stored values.
    if (json::object* document = find_user_document(documents, user->id)) {
      document->insert_or_assign("clerkId", user->id);
      document->insert_or_assign("id", user->id);
      document->insert_or_assign("email", user->email);
      document->insert_or_assign("firstName", first_name);
      document->insert_or_assign("lastName", last_name);
      document->insert_or_assign("fullName", full_name);
      set_when(*document, "username", username);
      set_when(*document, "phone", phone);
      document->insert_or_assign("role", role);
      document->insert_or_assign("metadata", metadata);
      if (company) document->insert_or_assign("orgId", *company);
      document->insert_or_assign("updatedAt", now_iso_string());
    } else {
      json::object created;
      created.emplace("_id", new_random_id());
      created.emplace("clerkId", user->id);
      created.emplace("id", user->id);
      created.emplace("email", user->email);
      created.emplace("firstName", first_name);
      created.emplace("lastName", last_name);
      created.emplace("fullName", full_name);
      // A new document spells out a missing username, phone or company as null, whereas the branch
      // above leaves such a key untouched.
      created.emplace("username", username ? json::value(*username) : json::value(nullptr));
      created.emplace("phone", phone ? json::value(*phone) : json::value(nullptr));
      created.emplace("role", role);
      created.emplace("metadata", metadata);
      created.emplace("orgId", company ? json::value(*company) : json::value(nullptr));
      created.emplace("createdAt", now_iso_string());
      created.emplace("updatedAt", now_iso_string());
      documents.emplace_back(std::move(created));
    }
    return WriteBack::yes;
  });
  if (!stored) return refused(stored.error());
  if (refusal) return refused(*refusal);

  // Reached only when the users document was stored and the username not refused, so a refused
  // edit leaves the account as it was.
  Status saved = modify_offline_users(app.secrets_dir(), [&](std::vector<OfflineUser>& users) -> Status {
    // An account removed meanwhile is not an error: the users document stands.
    for (OfflineUser& account : users) {
      if (account.id != user->id) continue;
      // Without a username in the input the account keeps the one it signs in with; the names are
      // always replaced, the last name possibly by an empty one.
      if (username) account.username = username;
      account.first_name = first_name;
      account.last_name = last_name;
      // From the account as it is now: a grant or approval written since the
      // session's read must not be undone by this edit.
      account.metadata = with_details(account.metadata);
      break;
    }
    return {};
  });
  if (!saved) return refused(saved.error());

  Profile answer;
  answer.id = user->id;
  answer.email = user->email;
  answer.first_name = first_name;
  answer.last_name = last_name;
  answer.username = username;
  answer.phone = phone;
  answer.image_url = image_url;
  answer.role = role;
  // The placeholder appears in the answer only; the stored document was given the real company or
  // none.
  answer.company_id = company.value_or(kFallbackCompanyId);
  answer.company_name = company_name;
  return answered(answer.to_json());
}

}  // namespace oak
