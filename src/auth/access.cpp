/*
 * Turns the session into a caller and decides whether that caller may go on. check_access picks
 * the rule; each rule that can pass first finds the signed-in account and its company in
 * current_session_context, and the owner and module rules go on to is_org_owner. The module rule
 * then looks at the role and the granted modules. The functions ending in _context carry the whole
 * account, and the others reduce it with to_caller. Nothing is kept between calls.
 */
#include "auth/access.hpp"

#include <set>
#include <vector>

#include "auth/department_modules.hpp"
#include "auth/sign_in.hpp"
#include "auth/users_document.hpp"
#include "store/collection_store.hpp"
#include "core/school_membership.hpp"
#include "json/json_members.hpp"
#include "store/collection_names.hpp"

namespace oak {
namespace {

constexpr const char* kNotSignedIn = "Not signed in";
constexpr const char* kNoCompany = "No company linked to this account";
constexpr const char* kOwnerOnly = "Only the organisation owner can perform this action";

bool is_always_open(std::string_view module) {
  return module == "profile" || module == "settings" || module == "dashboard";
}

// A missing list, or one that is not an array, gives no modules, and entries that are not texts
// are skipped; malformed metadata thus grants nothing.
std::vector<std::string> allowed_modules_of(const OfflineUser& user) {
  std::vector<std::string> modules;
  const json::object* metadata = user.metadata_object();
  const json::value* allowed = metadata ? metadata->if_contains("allowedModules") : nullptr;
  if (allowed == nullptr || !allowed->is_array()) return modules;
  for (const json::value& entry : allowed->get_array()) {
    if (entry.is_string()) modules.emplace_back(entry.get_string());
  }
  return modules;
}

}  // namespace

Caller to_caller(const CallerContext& context) {
  return Caller{offline_user_view(context.user), context.user.id, context.company_id};
}

// The first source with a non-empty text wins: an empty company_id with companyId s1 in the
// metadata gives s1, and the users collection is not read.
Result<std::string> company_of_user(const AppState& app, const OfflineUser& user) {
  if (user.company_id && !user.company_id->empty()) return *user.company_id;
  if (auto company = user.metadata_text("companyId"); company && !company->empty()) return *company;
  OAK_ASSIGN_OR_RETURN(json::array documents, load_collection(app.db_dir(), kUsers));
  for (const json::value& document : documents) {
    auto id = user_document_id(document);
    if (!id || *id != user.id) continue;
    const json::value* org = document.get_object().if_contains("orgId");
    // A users document without a readable orgId does not end the search: a later one with the same
    // id may still supply it.
    if (org == nullptr) continue;
    if (auto org_id = id_value(*org)) return *org_id;
  }
  return fail(kNoCompany);
}

bool is_owner_by_metadata(const OfflineUser& user) {
  if (user.metadata_text("role") == "owner") return true;
  auto owner = user.metadata_text("companyOwnerId");
  return owner && *owner == user.id;
}

Result<bool> is_org_owner(const AppState& app, const OfflineUser& user, std::string_view company_id) {
  // Asked first, so an owner known by metadata needs no organisation record and passes even when
  // orgs cannot be read.
  if (is_owner_by_metadata(user)) return true;
  OAK_ASSIGN_OR_RETURN(json::array orgs, load_collection(app.db_dir(), kOrgs));
  for (const json::value& org : orgs) {
    if (!org.is_object()) continue;
    const json::value* id = org.get_object().if_contains("_id");
    auto org_id = id ? id_value(*id) : std::nullopt;
    if (!org_id || *org_id != company_id) continue;
    // The first record with this id decides. If none has it, the answer is false, not an error.
    return text_member(org, "ownerId") == user.id;
  }
  return false;
}

Result<bool> has_developer_tools_right(const AppState& app, const CallerContext& caller) {
  // A failure to read orgs is returned before the role is looked at, so it reaches an admin too.
  OAK_ASSIGN_OR_RETURN(bool owner, is_org_owner(app, caller.user, caller.company_id));
  if (owner) return true;
  const std::optional<std::string> role = caller.user.metadata_text("role");
  return role && (*role == "admin" || *role == "developer");
}

bool user_in_company(const json::value& document, std::string_view company_id) {
  if (belongs_to_org(document, company_id)) return true;
  if (!document.is_object()) return false;
  // companyId may sit in any of the three objects, and one match is enough; a differing value in
  // one does not rule out the next.
  for (const char* key : {"public_metadata", "publicMetadata", "private_metadata"}) {
    const json::value* metadata = document.get_object().if_contains(key);
    if (metadata && text_member(*metadata, "companyId") == company_id) return true;
  }
  return false;
}

Result<CallerContext> current_session_context(const AppState& app, const SessionState& session) {
  auto user = current_offline_user(app, session);
  if (!user) return fail(kNotSignedIn);
  OAK_ASSIGN_OR_RETURN(std::string company, company_of_user(app, *user));
  return CallerContext{std::move(*user), std::move(company)};
}

Result<CallerContext> require_org_owner_context(const AppState& app, const SessionState& session) {
  OAK_ASSIGN_OR_RETURN(CallerContext context, current_session_context(app, session));
  OAK_ASSIGN_OR_RETURN(bool owner, is_org_owner(app, context.user, context.company_id));
  if (!owner) return fail(kOwnerOnly);
  return context;
}

Result<CallerContext> require_module_context(const AppState& app, const SessionState& session,
                                             std::string_view module) {
  return require_any_module_context(app, session, module, {});
}

Result<CallerContext> require_any_module_context(const AppState& app, const SessionState& session,
                                                 std::string_view module, std::span<const std::string> also) {
  OAK_ASSIGN_OR_RETURN(CallerContext context, current_session_context(app, session));
  OAK_ASSIGN_OR_RETURN(bool owner, is_org_owner(app, context.user, context.company_id));
  // The owner, an admin and an always-open module pass before the granted modules are worked out,
  // so they need no allowedModules.
  if (owner || context.user.metadata_text("role") == "admin" || is_always_open(module)) return context;
  const std::set<std::string> granted = expand_allowed_modules(allowed_modules_of(context.user));
  if (granted.contains(std::string(module))) return context;
  // One key is enough: for module a with b in also, a caller granted only b passes, and a caller
  // granted neither is told about a alone.
  for (const std::string& key : also) {
    if (granted.contains(key)) return context;
  }
  return fail("Access denied: you are not assigned the " + std::string(module) + " module");
}

Result<Caller> current_session_user(const AppState& app, const SessionState& session) {
  OAK_ASSIGN_OR_RETURN(CallerContext context, current_session_context(app, session));
  return to_caller(context);
}

Result<Caller> require_org_owner(const AppState& app, const SessionState& session) {
  OAK_ASSIGN_OR_RETURN(CallerContext context, require_org_owner_context(app, session));
  return to_caller(context);
}

Result<Caller> require_module_access(const AppState& app, const SessionState& session, std::string_view module) {
  OAK_ASSIGN_OR_RETURN(CallerContext context, require_module_context(app, session, module));
  return to_caller(context);
}

Result<Caller> check_access(const AppState& app, SessionState& session, const Access& access) {
  switch (access.kind) {
    case Access::Kind::signed_in: return current_session_user(app, session);
    case Access::Kind::org_owner: {
      // The rule's own refusal text replaces only the failure of not being the owner, so the two
      // checks are made here one by one; through require_org_owner that failure would arrive mixed
      // with a missing session or a failed read.
      if (access.refusal.empty()) return require_org_owner(app, session);
      OAK_ASSIGN_OR_RETURN(CallerContext context, current_session_context(app, session));
      OAK_ASSIGN_OR_RETURN(bool owner, is_org_owner(app, context.user, context.company_id));
      if (!owner) return fail(access.refusal);
      return to_caller(context);
    }
    case Access::Kind::module: {
      OAK_ASSIGN_OR_RETURN(CallerContext context,
                           require_any_module_context(app, session, access.module, access.also_modules));
      return to_caller(context);
    }
    // An open rule has no caller to give, so asking for one ends in the same failure as a missing
    // session.
    case Access::Kind::open: break;
  }
  return fail(kNotSignedIn);
}

}  // namespace oak
