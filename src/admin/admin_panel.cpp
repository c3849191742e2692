#include "admin/admin_panel.hpp"

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "auth/access.hpp"
#include "auth/offline_users_file.hpp"
#include "auth/users_document.hpp"
#include "core/clock.hpp"
#include "core/documents_by_id.hpp"
#include "core/school_membership.hpp"
#include "store/collection_store.hpp"
#include "store/collection_text.hpp"
#include "store/document_edits.hpp"
#include "json/json_writer.hpp"
#include "json/member_readers.hpp"
#include "json/member_splice.hpp"
#include "lists/orderings.hpp"
#include "orgs/orgs.hpp"
#include "org_documents/org_document_texts.hpp"
#include "users/members.hpp"
#include "store/collection_names.hpp"

namespace oak {
namespace {

// The members the panel reads from `users`: a document's id, the metadata
// user_in_company() looks in (the organisation's fields are always indexed)
// and the members a member row is made of.
constexpr std::string_view kUserFields[] = {"id",        "clerkId",  "public_metadata", "publicMetadata",
                                            "private_metadata", "firstName", "lastName", "fullName",
                                            "email",            "emailAddresses"};
static_assert(kUserFields[0] == kUserDocumentIdFields[0] && kUserFields[1] == kUserDocumentIdFields[1]);

// Whether a metadata member of the document at `position` may name
// `company_id`: only a text holding the id's bytes, or an escape, can hold a
// `companyId` equal to it, so the others are never parsed.
bool may_name_company(const CollectionText& users, std::size_t position, std::string_view company_id) {
  for (std::string_view key : {"public_metadata", "publicMetadata", "private_metadata"}) {
    const IndexedMember metadata = users.member(position, key);
    if (metadata.text.find(company_id) != std::string_view::npos ||
        metadata.text.find('\\') != std::string_view::npos) {
      return true;
    }
  }
  return false;
}

// user_in_company() of the document at `position` of `users`, decided on its
// indexed members.
bool is_company_user(const CollectionText& users, std::size_t position, std::string_view company_id) {
  if (belongs_to_org(users, position, company_id)) return true;
  return may_name_company(users, position, company_id) &&
         user_in_company(json::value(users.named_members(position)), company_id);
}

// The row member_row() makes of the users document at `position`, appended
// to `out` as the stored text with `fullName` and `email` set where they
// differ: the document is never made a value.
void append_member_row(std::string& out, const CollectionText& users, std::size_t position) {
  const IndexedMembers user(users.index(), users.text(), position);
  const std::optional<std::string_view> stored_email = user.text("email");
  json::value addresses;  // read only when there is no e-mail text
  if (!stored_email) addresses = user.member("emailAddresses").value();
  const std::optional<std::string> email = member_email(stored_email, &addresses);
  const std::string name = member_full_name(user.text("firstName").value_or(""), user.text("lastName").value_or(""),
                                            user.text("fullName").value_or(""), email);
  std::string name_text, email_text;
  MemberToSet members[2];
  std::size_t count = 0;
  if (user.text("fullName") != std::string_view(name)) {
    append_json_string(name_text, name);
    members[count++] = {"fullName", user.member("fullName"), name_text};
  }
  if (email && stored_email != std::string_view(*email)) {
    append_json_string(email_text, *email);
    members[count++] = {"email", user.member("email"), email_text};
  }
  append_with_members_set(out, users.document_text(position), std::span(members, count));
}

// The company's member rows, in file order, as they are written into one
// text; `extra` (the owner's new link, when one is made) comes last.
class MemberRowsText {
 public:
  MemberRowsText() : text_(std::make_shared<std::string>()) {}

  void add_company_users(const CollectionText& users, std::string_view company_id) {
    for (std::size_t position = 0; position < users.size(); ++position) {
      if (!is_company_user(users, position, company_id)) continue;
      append_member_row(*text_, users, position);
      ends_.push_back(text_->size());
    }
  }
  void add(const json::object& row) {
    text_->append(to_compact_json(row));
    ends_.push_back(text_->size());
  }
  JsonTextArray finished() && { return json_text_array_of(std::move(text_), ends_); }

 private:
  std::shared_ptr<std::string> text_;
  std::vector<std::size_t> ends_;
};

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
Result<JsonTextArray> ensure_owner_link_and_members(const AppState& app, const OfflineUser& owner,
                                                    std::string_view company_id,
                                                    const std::optional<std::string>& company_name) {
  MemberRowsText rows;
  OAK_TRY(modify_collection(
      app.db_dir(), kUsers, kUserFields, [&](const CollectionText& users, DocumentEdits& edits) -> Result<WriteBack> {
        rows.add_company_users(users, company_id);
        if (position_of_user_document(users, owner.id)) return WriteBack::no;
        json::value link = org_link_document(owner.id, owner.email, company_id, company_name.value_or("Company"));
        if (user_in_company(link, company_id)) rows.add(member_row(link.get_object()));
        edits.append(std::move(link));
        return WriteBack::yes;
      }));
  return std::move(rows).finished();
}

}  // namespace

Result<JsonTextArray> list_panel_join_requests(const AppState& app, std::string_view company_id) {
  constexpr std::string_view kFields[] = {"requestedAt"};
  OAK_ASSIGN_OR_RETURN(OrgDocumentTexts requests, list_org_document_texts(app, kJoinRequests, company_id, kFields));
  requests.sort(kRequestedAtNumberDesc);
  return requests.texts();
}

Result<JsonTextArray> list_panel_members(const AppState& app, std::string_view company_id) {
  OAK_ASSIGN_OR_RETURN(const std::shared_ptr<const CollectionText> users,
                       read_collection_text(app.db_dir(), kUsers, kUserFields));
  MemberRowsText rows;
  rows.add_company_users(*users, company_id);
  return std::move(rows).finished();
}

Result<JsonTextObject> load_admin_panel(const AppState& app, const SessionState& session) {
  OAK_ASSIGN_OR_RETURN(CallerContext caller, current_session_context(app, session));
  OAK_ASSIGN_OR_RETURN(bool is_owner, is_org_owner(app, caller.user, caller.company_id));
  const std::optional<std::string> company_name = caller.user.metadata_text("companyName");
  // The lists are answered as the stored documents' text: none of the
  // school's requests or members is made a value.
  json::object org;
  JsonTextArray join_requests;
  JsonTextArray members;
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
  JsonTextObject panel;
  panel.emplace("companyContext", json::value(std::move(context)));
  panel.emplace("org", json::value(std::move(org)));
  panel.emplace("joinRequests", std::move(join_requests));
  panel.emplace("members", std::move(members));
  panel.emplace("isOwner", json::value(is_owner));
  return panel;
}

Result<Answer> update_user_modules(const AppState& app, const SessionState& session,
                                   const UpdateUserModulesInput& input) {
  OAK_ASSIGN_OR_RETURN(CallerContext owner, require_org_owner_context(app, session));
  const json::array keys = granted_module_keys(input.allowed_modules);
  OAK_TRY(modify_collection(app.db_dir(), kUsers, [&](json::array& users) -> Result<WriteBack> {
    auto position = position_of_user_document(users, input.user_id);
    if (!position) return fail("User not found");
    json::value& member = users[*position];
    if (!user_in_company(member, owner.company_id)) {
      return fail("Cannot update modules for user in another organization");
    }
    grant_modules(member.get_object(), keys);
    return WriteBack::yes;
  }));
  OAK_TRY(grant_modules_to_school_account(app, owner.company_id, input.user_id, keys));
  return answered(nullptr);
}

}  // namespace oak
