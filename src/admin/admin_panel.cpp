#include "admin/admin_panel.hpp"

#include "auth/access.hpp"
#include "auth/offline_users_file.hpp"
#include "auth/users_document.hpp"
#include "core/ids.hpp"
#include "db/collection_store.hpp"
#include "lists/orderings.hpp"
#include "orgs/orgs.hpp"
#include "users/members.hpp"
#include "db/collection_names.hpp"

namespace oak {
namespace {

json::array member_rows_of(const json::array& users, std::string_view company_id) {
  json::array rows;
  for (const json::value& document : users) {
    if (!user_in_company(document, company_id)) continue;
    rows.emplace_back(document.is_object() ? json::value(member_row(document.get_object())) : document);
  }
  return rows;
}

// The owner's organisation record, created when it is missing; an existing
// one is never rewritten, so a saved company name and e-mail stay.
Result<json::object> ensure_owner_org(const AppState& app, const OfflineUser& owner, std::string_view company_id,
                                      const std::optional<std::string>& company_name) {
  json::object org;
  OAK_TRY(modify_collection(app.db_dir(), kOrgs, [&](json::array& orgs) -> Result<WriteBack> {
    if (auto position = position_by_id(orgs, company_id)) {
      if (!orgs[*position].is_object()) return fail("Organization not found");
      org = orgs[*position].get_object();
      return WriteBack::no;
    }
    org.emplace("_id", company_id);
    org.emplace("name", company_name.value_or("Company"));
    org.emplace("email", owner.email);
    org.emplace("ownerId", owner.id);
    org.emplace("createdAt", now_iso_string());
    orgs.emplace_back(org);
    return WriteBack::yes;
  }));
  return org;
}

// The school's member rows, after linking the owner when it has no users
// document at all; an existing document (names, role) is never replaced. One
// read serves both.
Result<json::array> ensure_owner_link_and_members(const AppState& app, const OfflineUser& owner,
                                                  std::string_view company_id,
                                                  const std::optional<std::string>& company_name) {
  json::array rows;
  OAK_TRY(modify_collection(app.db_dir(), kUsers, [&](json::array& users) -> Result<WriteBack> {
    const bool linked = position_of_user_document(users, owner.id).has_value();
    if (!linked) users.emplace_back(org_link_document(owner.id, owner.email, company_id, company_name.value_or("Company")));
    rows = member_rows_of(users, company_id);
    return linked ? WriteBack::no : WriteBack::yes;
  }));
  return rows;
}

json::value with_allowed_modules(const json::value* metadata, const json::array& modules) {
  json::object object = metadata && metadata->is_object() ? metadata->get_object() : json::object{};
  object.insert_or_assign("allowedModules", modules);
  return object;
}

}  // namespace

Result<json::array> list_panel_join_requests(const AppState& app, std::string_view company_id) {
  OAK_ASSIGN_OR_RETURN(json::array requests, load_collection(app.db_dir(), kJoinRequests));
  json::array kept;
  for (json::value& request : requests) {
    if (belongs_to_org(request, company_id)) kept.emplace_back(std::move(request));
  }
  sort_by_requested_at_number_desc(kept);
  return kept;
}

Result<json::array> list_panel_members(const AppState& app, std::string_view company_id) {
  OAK_ASSIGN_OR_RETURN(json::array users, load_collection(app.db_dir(), kUsers));
  return member_rows_of(users, company_id);
}

Result<json::object> load_admin_panel(const AppState& app, const SessionState& session) {
  OAK_ASSIGN_OR_RETURN(CallerContext caller, current_session_context(app, session));
  OAK_ASSIGN_OR_RETURN(bool is_owner, is_org_owner(app, caller.user, caller.company_id));
  const std::optional<std::string> company_name = caller.user.metadata_text("companyName");
  json::object org;
  json::array join_requests;
  json::array members;
  if (is_owner) {
    OAK_ASSIGN_OR_RETURN(org, ensure_owner_org(app, caller.user, caller.company_id, company_name));
    OAK_ASSIGN_OR_RETURN(join_requests, list_panel_join_requests(app, caller.company_id));
    OAK_ASSIGN_OR_RETURN(members, ensure_owner_link_and_members(app, caller.user, caller.company_id, company_name));
  } else {
    OAK_ASSIGN_OR_RETURN(org, get_org_by_id(app, caller.company_id));
    OAK_ASSIGN_OR_RETURN(members, list_panel_members(app, caller.company_id));
  }

  json::object context;
  context.emplace("success", true);
  context.emplace("companyId", caller.company_id);
  if (company_name) context.emplace("companyName", *company_name);
  context.emplace("email", caller.user.email);
  json::object panel;
  panel.emplace("companyContext", std::move(context));
  panel.emplace("org", std::move(org));
  panel.emplace("joinRequests", std::move(join_requests));
  panel.emplace("members", std::move(members));
  panel.emplace("isOwner", is_owner);
  return panel;
}

Result<Answer> update_user_modules(const AppState& app, const SessionState& session,
                                   const UpdateUserModulesInput& input) {
  OAK_ASSIGN_OR_RETURN(CallerContext owner, require_org_owner_context(app, session));
  json::array modules;
  for (const std::string& key : input.allowed_modules) modules.emplace_back(key);
  OAK_TRY(modify_collection(app.db_dir(), kUsers, [&](json::array& users) -> Result<WriteBack> {
    auto position = position_of_user_document(users, input.user_id);
    if (!position) return fail("User not found");
    json::value& member = users[*position];
    if (!user_in_company(member, owner.company_id)) {
      return fail("Cannot update modules for user in another organization");
    }
    json::object& fields = member.get_object();
    fields.insert_or_assign("public_metadata", with_allowed_modules(fields.if_contains("public_metadata"), modules));
    fields.insert_or_assign("publicMetadata", with_allowed_modules(fields.if_contains("publicMetadata"), modules));
    return WriteBack::yes;
  }));
  OAK_TRY(modify_offline_users(app.secrets_dir(), [&](std::vector<OfflineUser>& accounts) -> Status {
    for (OfflineUser& account : accounts) {
      if (account.id != input.user_id) continue;
      if (!account.metadata) {
        account.metadata = json::object{{"allowedModules", modules}};
      } else if (account.metadata->is_object()) {
        account.metadata->get_object().insert_or_assign("allowedModules", modules);
      }
      break;
    }
    return {};
  }));
  return answered(nullptr);
}

}  // namespace oak
