#include "admin/local_directory.hpp"

#include <algorithm>

#include "auth/access.hpp"
#include "auth/offline_users_file.hpp"
#include "auth/users_document.hpp"
#include "core/documents_by_id.hpp"
#include "core/school_membership.hpp"
#include "store/collection_store.hpp"
#include "lists/filters.hpp"
#include "auth/account_school.hpp"
#include "core/side_effect_failure.hpp"
#include "json/json_members.hpp"
#include "store/commit_record.hpp"
#include "sync/engine/document_merge.hpp"
#include "sync/engine/erased_members.hpp"
#include "org_documents/school_changes.hpp"
#include "users/members.hpp"
#include "store/collection_names.hpp"

namespace oak {
namespace {

constexpr const char* kUserNotFound = "User not found in local database";

bool is_user_of_company(const json::value& document, std::string_view user_id, std::string_view company_id) {
  auto id = user_document_id(document);
  return id && *id == user_id && user_in_company(document, company_id);
}

// Removes the documents `removed` picks; gives the ids of those that have one.
template <class Removed>
std::vector<std::string> take_documents(json::array& documents, Removed removed) {
  std::vector<std::string> ids;
  keep_documents(documents, [&](const json::value& document) {
    if (!removed(document)) return true;
    const std::optional<json::value> id = document_sync_id(document);  // as the queue names it
    if (std::optional<std::string> text = id ? id_value(*id) : std::nullopt) ids.push_back(std::move(*text));
    return false;
  });
  return ids;
}

void queue_deletes(const AppState& app, std::string_view org_id, std::string_view collection,
                   const std::vector<std::string>& ids) {
  for (const std::string& id : ids) queue_delete(app, org_id, collection, id);
}

// Another device's removal of members, pulled: their accounts on this device
// go too, never one of another school (the account decides, as above), nor
// one a users document of the school still names (a merged twin's removal).
void drop_erased_members(const std::filesystem::path& db_dir, std::string_view org_id, const json::array& erased,
                         const json::array& left) {
  const Status dropped = modify_offline_users(secrets_folder_of(db_dir), [&](std::vector<OfflineUser>& accounts) {
    for (const json::value& document : erased) {
      const std::optional<std::string_view> id = user_document_id(document);
      const bool still_named = id && std::any_of(left.begin(), left.end(), [&](const json::value& other) {
        return is_user_of_company(other, *id, org_id);
      });
      if (id && !still_named && !holds_account_outside(accounts, *id, org_id)) remove_offline_user_by_id(accounts, *id);
    }
    return Status();
  });
  if (!dropped) report_side_effect_failure("sync", "a removed member's sign-in stays", dropped.error());
}

const bool kRegisteredMembersErased = (set_members_erased(&drop_erased_members), true);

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
  std::vector<std::string> removed_users, removed_requests;
  // users, then join_requests (the lock order), the accounts file innermost:
  // a failure anywhere writes nothing, so the account never outlives a
  // reported removal nor is lost with its documents still there. Each
  // removed document's delete is queued, as any delete of the school is, so
  // the member stays removed on every device.
  const Status removed = modify_collection(app.db_dir(), kUsers, [&](json::array& users) -> Result<WriteBack> {
    const std::size_t before = users.size();
    removed_users = take_documents(users, [&](const json::value& document) {
      return is_user_of_company(document, user_id, owner.company_id);
    });
    found = users.size() != before;
    if (!found) return WriteBack::no;
    OAK_TRY(modify_collection(app.db_dir(), kJoinRequests, [&](json::array& requests) -> Result<WriteBack> {
      removed_requests = take_documents(requests, [&](const json::value& request) {
        return text_field_equals(request, "userId", user_id) && belongs_to_org(request, owner.company_id);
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
    }, {.after_write = [&] { queue_deletes(app, owner.company_id, kJoinRequests, removed_requests); }}));
    return WriteBack::yes;
  }, {.after_write = [&] { queue_deletes(app, owner.company_id, kUsers, removed_users); }});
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
