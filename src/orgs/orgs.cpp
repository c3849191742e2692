/*
 * Keeps the organisation records and the users documents that link accounts to them. The command
 * bodies look up the signed-in account first, then read or change `orgs`. Creating and syncing
 * write two collections in turn, the organisation before the link, so a failed organisation write
 * leaves no link to it. get_org and sync_local_org accept only the company found for the account,
 * while search_orgs looks through all records.
 */
#include "orgs/orgs.hpp"

#include <algorithm>

#include "auth/access.hpp"
#include "auth/identifier_text.hpp"
#include "auth/sign_in.hpp"
#include "auth/users_document.hpp"
#include "store/collection_store.hpp"
#include "core/api_response.hpp"
#include "lists/orderings.hpp"
#include "core/ids.hpp"
#include "core/clock.hpp"
#include "core/documents_by_id.hpp"
#include "store/collection_names.hpp"
#include "json/json_members.hpp"
#include "platform/text.hpp"

namespace oak {
namespace {

constexpr const char* kNotFound = "Organization not found";

// Metadata is asked first: an account it makes the owner passes whatever `ownerId` says. Otherwise
// `ownerId` must be text equal to the account's id, so a missing or null one matches nobody. `org`
// must be an object, which upsert_org tests before calling.
bool owns_record(const OfflineUser& account, const json::value& org) {
  if (is_owner_by_metadata(account)) return true;
  const json::value* owner = org.get_object().if_contains("ownerId");
  return owner && owner->is_string() && owner->get_string() == account.id;
}

// Who a record created for this account names as its owner: the account
// itself only when its metadata makes it the owner, else the owner its
// metadata names, else nobody.
json::value owner_for_new_record(const OfflineUser& account) {
  if (is_owner_by_metadata(account)) return json::value(account.id);
  // An empty `companyOwnerId` counts as none, so the record gets a null owner instead of an empty
  // id.
  if (auto owner = account.metadata_text("companyOwnerId"); owner && !owner->empty()) return json::value(*owner);
  return nullptr;
}

}  // namespace

Result<json::object> get_org_by_id(const AppState& app, std::string_view id) {
  OAK_ASSIGN_OR_RETURN(json::array orgs, load_collection(app.db_dir(), kOrgs));
  auto position = position_by_id(orgs, id);
  if (!position) return fail(kNotFound);
  if (!orgs[*position].is_object()) return fail(kNotFound);
  return orgs[*position].get_object();
}

Status update_org_by_id(const AppState& app, std::string_view id, const json::object& document) {
  return modify_collection(app.db_dir(), kOrgs, [&](json::array& orgs) -> Result<WriteBack> {
    auto position = position_by_id(orgs, id);
    if (!position) return WriteBack::no;
    // The record is replaced, not merged: members missing from `document` are lost, so it must be
    // complete and carry the same `_id` for later lookups to find it.
    orgs[*position] = document;
    return WriteBack::yes;
  });
}

// The link object is stored twice, as two equal copies. `createdAt` is left out because it depends
// on the stored document; link_user_to_org adds it.
json::object org_link_document(std::string_view user_id, std::string_view email, std::string_view org_id,
                               std::string_view org_name, std::string_view full_name) {
  json::object link{{"companyId", org_id}, {"companyName", org_name}};
  if (!full_name.empty()) link["fullName"] = full_name;
  json::object document;
  document.emplace("id", user_id);
  document.emplace("clerkId", user_id);
  document.emplace("email", email);
  document.emplace("orgId", org_id);
  document.emplace("role", "user");
  if (!full_name.empty()) document.emplace("fullName", full_name);
  document.emplace("metadata", link);
  document.emplace("publicMetadata", link);
  return document;
}

Status link_user_to_org(const AppState& app, std::string_view user_id, std::string_view email,
                        std::string_view org_id, std::string_view org_name, std::string_view full_name) {
  json::object document = org_link_document(user_id, email, org_id, org_name, full_name);
  return modify_collection(app.db_dir(), kUsers, [&](json::array& users) -> Result<WriteBack> {
    auto position = position_of_user_document(users, user_id);
    // Linking again to the school the member already belongs to keeps the day they joined it.
    const json::object* stored = position ? users[*position].if_object() : nullptr;
    // With no users document, or one without a text `orgId`, this is false and the join day starts
    // now.
    const bool same_school = stored && text_member(*stored, "orgId") == std::optional<std::string_view>(org_id);
    const std::optional<std::string_view> joined = same_school ? text_member(*stored, "createdAt") : std::nullopt;
    // `joined` is a view into the stored entry, so its text must be copied into `document` before
    // that entry is overwritten below. The same school without a stored `createdAt` also gets the
    // current time.
    document.insert_or_assign("createdAt", joined ? std::string(*joined) : now_iso_string());
    if (position) {
      users[*position] = document;
    } else {
      users.emplace_back(document);
    }
    return WriteBack::yes;
  });
}

// The link is written even when the existing record is left alone, so a member who does not own
// the organisation is still linked to it.
Status upsert_org(const AppState& app, const OfflineUser& account, std::string_view company_id,
                  const std::optional<std::string>& name, const std::optional<std::string>& email) {
  OAK_TRY(modify_collection(app.db_dir(), kOrgs, [&](json::array& orgs) -> Result<WriteBack> {
    auto position = position_by_id(orgs, company_id);
    if (!position) {
      json::object document;
      document.emplace("_id", company_id);
      // The same fallback name goes into the link below, so a new record and its link agree.
      document.emplace("name", name.value_or("Company"));
      document.emplace("email", email ? json::value(*email) : json::value(nullptr));
      document.emplace("ownerId", owner_for_new_record(account));
      document.emplace("createdAt", now_iso_string());
      orgs.emplace_back(std::move(document));
      return WriteBack::yes;
    }
    json::value& org = orgs[*position];
    // Answering no instead of failing lets the call go on to the link.
    if (!org.is_object() || !owns_record(account, org)) return WriteBack::no;
    // Only values that were given overwrite; an absent name or email keeps the stored one.
    if (name) org.get_object().insert_or_assign("name", *name);
    if (email) org.get_object().insert_or_assign("email", *email);
    return WriteBack::yes;
  }));
  return link_user_to_org(app, account.id, account.email, company_id, name.value_or("Company"));
}

Result<Answer> create_org(const AppState& app, const SessionState& session, const json::value& data) {
  auto account = current_offline_user(app, session);
  if (!account) return fail("Not signed in");
  if (!data.is_object()) return fail("Invalid organization payload");
  const json::value* name = data.get_object().if_contains("name");
  if (name == nullptr || !name->is_string() || is_blank(name->get_string())) {
    return fail("Organization name is required");
  }
  // Only the link gets the trimmed name. The record keeps the name as sent: " Oak " stays so in
  // `orgs` and becomes "Oak" in the users document.
  const std::string trimmed_name = trimmed(name->get_string());
  json::object document = data.get_object();
  document.erase("_id");  // the last key takes the place of the removed one
  // Set after the caller's object is copied, so an `ownerId` or `createdAt` sent in `data` is
  // overwritten; its other members are stored as sent.
  document.insert_or_assign("ownerId", account->id);
  document.insert_or_assign("createdAt", now_iso_string());
  const std::string id = new_random_id();
  document.insert_or_assign("_id", id);
  OAK_TRY(modify_collection(app.db_dir(), kOrgs, [&](json::array& orgs) -> Result<WriteBack> {
    // Copied, not moved, because `document` is also the answer.
    orgs.emplace_back(document);
    return WriteBack::yes;
  }));
  OAK_TRY(link_user_to_org(app, account->id, account->email, id, trimmed_name));
  return answered(document);
}

Result<Answer> search_orgs(const AppState& app, const SessionState& session, std::string_view query,
                                std::uint64_t limit) {
  if (!current_offline_user(app, session)) return fail("Not signed in");
  const std::string needle = fold_identifier(query);
  // An empty needle would be found in every name, so it is answered with an empty list before
  // anything is loaded.
  if (needle.empty()) return answered(json::array{});
  OAK_ASSIGN_OR_RETURN(json::array orgs, load_collection(app.db_dir(), kOrgs));
  json::array matches;
  for (const json::value& org : orgs) {
    // The limit counts matches in stored order, before the sort. With limit 2 and matches stored
    // as C, B, A, the answer is B, C.
    if (matches.size() >= limit) break;
    const json::value* name = org.is_object() ? org.get_object().if_contains("name") : nullptr;
    if (name && name->is_string() && lower_unicode(name->get_string()).find(needle) != std::string::npos) {
      matches.push_back(org);
    }
  }
  sort_by_name_ci_asc(matches);
  return answered(std::move(matches));
}

Result<Answer> get_org(const AppState& app, const SessionState& session, std::string_view org_id) {
  auto account = current_offline_user(app, session);
  if (!account) return fail("Not signed in");
  OAK_ASSIGN_OR_RETURN(std::string company, company_of_user(app, *account));
  // Tested before the record is looked up, so an unknown id and another organisation's id get the
  // same refusal.
  if (org_id != company) return refused(kNotFound);
  OAK_ASSIGN_OR_RETURN(json::object org, get_org_by_id(app, org_id));
  return answered(std::move(org));
}

Result<Answer> sync_local_org(const AppState& app, const SessionState& session, const json::value& input) {
  auto account = current_offline_user(app, session);
  if (!account) return fail("Not signed in");
  // Not passed on with the macro: a failure here becomes a refused answer instead of rejecting the
  // call.
  auto company = company_of_user(app, *account);
  if (!company) return refused("No company id linked to this account");
  static const json::object kNoInput;
  const json::object& fields = input.is_object() ? input.get_object() : kNoInput;
  // A member that is missing or not text reads as absent, so an email sent as 5 falls back to the
  // account's.
  auto field = [&](std::string_view key) -> std::optional<std::string> {
    const json::value* value = fields.if_contains(key);
    if (value == nullptr || !value->is_string()) return std::nullopt;
    return std::string(value->get_string());
  };
  // A missing or blank `companyId` means the account's own company. The requested id is trimmed
  // before comparing, so " org1 " is accepted for "org1".
  if (auto requested = field("companyId"); requested && !is_blank(*requested) && trimmed(*requested) != *company) {
    return refused("Cannot access another organization");
  }
  std::optional<std::string> name = field("companyName");
  if (!name) name = account->metadata_text("companyName");
  std::string email = field("email").value_or(account->email);
  OAK_TRY(upsert_org(app, *account, *company, name, email));
  // Read again after the write, so the answer shows what is stored, also when the account does not
  // own the record and its name and email were not applied.
  OAK_ASSIGN_OR_RETURN(json::object org, get_org_by_id(app, *company));
  return answered(std::move(org));
}

}  // namespace oak
