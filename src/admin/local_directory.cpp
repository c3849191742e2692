#include "admin/local_directory.hpp"

#include "auth/access.hpp"
#include "auth/offline_users_file.hpp"
#include "auth/users_document.hpp"
#include "core/documents_by_id.hpp"
#include "core/school_membership.hpp"
#include "store/collection_store.hpp"
#include "lists/filters.hpp"
#include "auth/account_school.hpp"
#include "users/members.hpp"
#include "store/collection_names.hpp"

namespace oak {
namespace {

constexpr const char* kUserNotFound = "User not found in local database";

bool is_user_of_company(const json::value& document, std::string_view user_id, std::string_view company_id) {
  auto id = user_document_id(document);
  return id && *id == user_id && user_in_company(document, company_id);
}

}  // namespace

Result<Answer> list_local_users(const AppState& app, const SessionState& session) {
  OAK_ASSIGN_OR_RETURN(CallerContext owner, require_org_owner_context(app, session));
  // Another school's members are not the owner's to see: anyone can register
  // a school on this device.
  OAK_ASSIGN_OR_RETURN(json::array rows, company_member_rows(app, owner.company_id));
  return answered(std::move(rows));
}

Result<Answer> list_local_companies(const AppState& app, const SessionState& session) {
  OAK_ASSIGN_OR_RETURN(CallerContext owner, require_org_owner_context(app, session));
  OAK_ASSIGN_OR_RETURN(json::array orgs, load_collection(app.db_dir(), kOrgs));
  keep_documents(orgs, [&](const json::value& org) { return has_document_id(org, owner.company_id); });
  return answered(std::move(orgs));
}

Result<Answer> delete_local_user(const AppState& app, const SessionState& session, std::string_view user_id) {
  OAK_ASSIGN_OR_RETURN(CallerContext owner, require_org_owner_context(app, session));
  if (user_id == owner.user.id) return refused("You cannot delete your own account while signed in");
  bool found = false;
  bool others_account = false;
  // users, then join_requests (the lock order), the accounts file innermost:
  // a failure anywhere writes nothing, so the account never outlives a
  // reported removal nor is lost with its documents still there.
  const Status removed = modify_collection(app.db_dir(), kUsers, [&](json::array& users) -> Result<WriteBack> {
    const std::size_t before = users.size();
    keep_documents(users, [&](const json::value& document) {
      return !is_user_of_company(document, user_id, owner.company_id);
    });
    found = users.size() != before;
    if (!found) return WriteBack::no;
    OAK_TRY(modify_collection(app.db_dir(), kJoinRequests, [&](json::array& requests) -> Result<WriteBack> {
      keep_documents(requests, [&](const json::value& request) {
        return !(text_field_equals(request, "userId", user_id) && belongs_to_org(request, owner.company_id));
      });
      OAK_TRY(modify_offline_users(app.secrets_dir(), [&](std::vector<OfflineUser>& accounts) -> Status {
        // The account decides, not the document: a school may hold a users
        // document naming anyone's id.
        others_account = holds_account_outside(accounts, user_id, owner.company_id);
        if (others_account) return fail(kUserNotFound);
        remove_offline_user_by_id(accounts, user_id);
        return {};
      }));
      return WriteBack::yes;
    }));
    return WriteBack::yes;
  });
  if (others_account || (removed && !found)) return refused(kUserNotFound);
  OAK_TRY(removed);
  return answered(nullptr);
}

Result<Answer> delete_local_company(const AppState& app, const SessionState& session, std::string_view company_id) {
  OAK_ASSIGN_OR_RETURN(CallerContext owner, require_org_owner_context(app, session));
  if (company_id == owner.company_id) return refused("Cannot delete the company you are currently using");
  // Only the owner's own school is theirs to remove, and that is the one in
  // use; any other record is answered as not found and left alone.
  return refused("Company not found");
}

}  // namespace oak
