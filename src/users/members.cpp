/*
 * Turns stored users documents into member rows and writes module grants to two stores, the users
 * collection and the device's accounts file. For a listing, the session gives the company id,
 * which filters the loaded collection before the matching documents become rows. For a grant, the
 * accounts file is loaded and checked first, then the collection is changed, then the accounts
 * file. Both writes take the same cleaned key list, and both must agree that the member belongs to
 * the owner's company.
 */
#include "users/members.hpp"

#include "auth/account_school.hpp"

#include "auth/access.hpp"
#include "auth/identifier_text.hpp"
#include "auth/offline_users_file.hpp"
#include "auth/users_document.hpp"
#include "store/collection_store.hpp"
#include "core/api_response.hpp"
#include "json/json_members.hpp"
#include "store/collection_names.hpp"
#include "platform/text.hpp"

namespace oak {
namespace {

// Shared by the collection check and the account check, so the caller reads one text whichever of
// them stops the grant.
constexpr const char* kOtherOrganisation = "Cannot update modules for user in another organization";

// Builds the result on a copy and replaces an earlier grant instead of merging with it:
// {"role":"x","allowedModules":["lms"]} with keys ["exams"] gives
// {"role":"x","allowedModules":["exams"]}. A null pointer or a non-object starts from {}.
json::value with_allowed_modules(const json::value* metadata, const json::array& keys) {
  json::object object = metadata && metadata->is_object() ? metadata->get_object() : json::object{};
  object.insert_or_assign("allowedModules", keys);
  return object;
}

}  // namespace

json::array granted_module_keys(const std::vector<std::string>& modules) {
  json::array keys;
  for (const std::string& module : modules) {
    // For example " exams ", "  " and "exams" give ["exams","exams"].
    std::string key = trimmed(module);
    if (!key.empty()) keys.emplace_back(std::move(key));
  }
  return keys;
}

void grant_modules(json::object& users_document, const json::array& keys) {
  for (std::string_view metadata : {"public_metadata", "publicMetadata"}) {
    // Each spelling is rebuilt from its own old value, so members found under one are not carried
    // over to the other.
    users_document.insert_or_assign(metadata, with_allowed_modules(users_document.if_contains(metadata), keys));
  }
}

void grant_modules(OfflineUser& account, const json::array& keys) {
  // The pointer leads into the metadata being replaced; this works because the new object is
  // complete before the assignment.
  account.metadata = with_allowed_modules(account.metadata ? &*account.metadata : nullptr, keys);
}

// The explicit copy is a temporary, so overload resolution picks the && form; passing `document`
// itself would call this function again without end.
json::object member_row(const json::object& document) { return member_row(json::object(document)); }

std::optional<std::string> member_email(std::optional<std::string_view> email, const json::value* email_addresses) {
  // Presence decides, not content: an `email` that is an empty text is still returned and the
  // address list is not looked at.
  if (email) return std::string(*email);
  if (!email_addresses || !email_addresses->is_array() || email_addresses->get_array().empty()) return std::nullopt;
  const json::value& first = email_addresses->get_array().front();
  const json::value* address = first.is_object() ? first.get_object().if_contains("emailAddress") : nullptr;
  if (!address || !address->is_string()) return std::nullopt;
  return std::string(address->get_string());
}

std::string member_full_name(std::string_view first_name, std::string_view last_name, std::string_view full_name,
                             const std::optional<std::string>& email) {
  // Trimming removes the joining space when one part is missing: "" and "Moyo" make " Moyo", then
  // "Moyo".
  if (!first_name.empty() || !last_name.empty()) return trimmed(std::string(first_name) + " " + std::string(last_name));
  // An absent e-mail compares unequal to any text, so without one a stored name that is not blank
  // is taken.
  if (std::string full = trimmed(full_name); !full.empty() && full != email) {
    return full;  // the join request's name; a stored e-mail in its place is no name
  }
  if (email) return email_local_part(*email);
  return "Unknown User";
}

json::object member_row(json::object&& document) {
  json::object row = std::move(document);
  // The e-mail has to be found before the name, which may be derived from it.
  const std::optional<std::string> email = member_email(text_member(row, "email"), row.if_contains("emailAddresses"));
  const std::string name = member_full_name(text_member_or(row, "firstName"), text_member_or(row, "lastName"),
                                            text_member_or(row, "fullName"), email);
  // A member that already holds its value stays as it is.
  if (text_member(row, "fullName") != std::string_view(name)) row.insert_or_assign("fullName", name);
  if (email && text_member(row, "email") != std::string_view(*email)) row.insert_or_assign("email", *email);
  return row;
}

Result<json::array> company_member_rows(const AppState& app, std::string_view company_id) {
  OAK_ASSIGN_OR_RETURN(json::array users, load_collection(app.db_dir(), kUsers));
  json::array rows;
  for (const json::value& document : users) {
    // The type test comes first because get_object() below needs an object; other elements are
    // skipped.
    if (document.is_object() && user_in_company(document, company_id)) {
      rows.emplace_back(member_row(document.get_object()));
    }
  }
  return rows;
}

Result<Answer> list_members(const AppState& app, const SessionState& session) {
  OAK_ASSIGN_OR_RETURN(CallerContext caller, current_session_context(app, session));
  OAK_ASSIGN_OR_RETURN(json::array rows, company_member_rows(app, caller.company_id));
  return answered(std::move(rows));
}

Status grant_modules_to_school_account(const AppState& app, std::string_view school, std::string_view user_id,
                                       const json::array& keys) {
  // The school is checked again on the list being changed, since the accounts loaded earlier by
  // update_allowed_modules() are a separate reading.
  return modify_offline_users(app.secrets_dir(), [&](std::vector<OfflineUser>& accounts) -> Status {
    // The account decides, not the users document that named it.
    if (holds_account_outside(accounts, user_id, school)) return fail(kOtherOrganisation);
    for (OfflineUser& account : accounts) {
      if (account.id == user_id) grant_modules(account, keys);
    }
    return {};
  });
}

Result<Answer> update_allowed_modules(const AppState& app, const SessionState& session, std::string_view user_id,
                                           const std::vector<std::string>& modules) {
  OAK_ASSIGN_OR_RETURN(CallerContext owner, require_org_owner_context(app, session));
  // The grant must reach the local account too; refuse before writing
  // anything when that file is broken or the account is another school's.
  OAK_ASSIGN_OR_RETURN(const std::vector<OfflineUser> accounts, load_offline_users(app.secrets_dir()));
  if (holds_account_outside(accounts, user_id, owner.company_id)) return refused(kOtherOrganisation);
  const json::array keys = granted_module_keys(modules);
  // The callback can hand back a failure or a write decision but no Answer, so this flag carries
  // the refusal out to refused() below.
  bool other_organisation = false;
  OAK_TRY(modify_collection(app.db_dir(), kUsers, [&](json::array& users) -> Result<WriteBack> {
    auto position = position_of_user_document(users, user_id);
    if (!position) return fail("User not found");
    json::object& member = users[*position].get_object();
    if (!user_in_company(member, owner.company_id)) {
      other_organisation = true;
      return WriteBack::no;
    }
    grant_modules(member, keys);
    return WriteBack::yes;
  }));
  if (other_organisation) return refused(kOtherOrganisation);
  OAK_TRY(grant_modules_to_school_account(app, owner.company_id, user_id, keys));
  return answered(nullptr);
}

}  // namespace oak
