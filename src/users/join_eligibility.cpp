/*
 * Answers whether an account may be joined to a company, from three record sets loaded together.
 * waits_for_organisation looks at the local accounts first and turns to the organisations and
 * users documents only when no local account has the id. Nothing is written here, and the answer
 * is only as fresh as the loaded records.
 */
#include "users/join_eligibility.hpp"

#include "auth/access.hpp"
#include "auth/offline_users_file.hpp"
#include "auth/users_document.hpp"
#include "store/collection_store.hpp"
#include "json/json_members.hpp"
#include "store/collection_names.hpp"

namespace oak {
namespace {

// Any of the places a users document names its organisation.
bool document_names_a_company(const json::object& document) {
  // An `orgId` that is empty or yields no id does not settle the matter: the search goes on to
  // `companyId` and then to the metadata objects.
  if (const json::value* org = document.if_contains("orgId")) {
    if (auto id = id_value(*org); id && !id->empty()) return true;
  }
  if (non_empty_text_member(document, "companyId")) return true;
  for (const char* key : {"public_metadata", "publicMetadata", "private_metadata"}) {
    const json::value* metadata = document.if_contains(key);
    if (metadata && metadata->is_object() && non_empty_text_member(metadata->get_object(), "companyId")) return true;
  }
  return false;
}

bool owns_an_organisation(const json::array& orgs, std::string_view user_id) {
  for (const json::value& org : orgs) {
    if (text_member(org, "ownerId") == user_id) return true;
  }
  return false;
}

}  // namespace

Result<MembershipRecords> load_membership_records(const AppState& app) {
  MembershipRecords records;
  OAK_ASSIGN_OR_RETURN(records.accounts, load_offline_users(app.secrets_dir()));
  OAK_ASSIGN_OR_RETURN(records.users, load_collection(app.db_dir(), kUsers));
  OAK_ASSIGN_OR_RETURN(records.orgs, load_collection(app.db_dir(), kOrgs));
  return records;
}

// The refusals come before the pending company, so an account that has a company is turned down
// even when it waits for this one. For an account without a company asked about "A", pending "A"
// or none gives true and pending "B" gives false.
bool account_waits_for_organisation(const OfflineUser& account, std::string_view company_id) {
  if (is_owner_by_metadata(account)) return false;
  if (account.company_id && !account.company_id->empty()) return false;
  if (auto company = account.metadata_text("companyId"); company && !company->empty()) return false;
  auto pending = account.metadata_text("pendingCompanyId");
  return !pending || pending->empty() || *pending == company_id;
}

bool waits_for_organisation(const MembershipRecords& records, std::string_view user_id,
                            std::string_view company_id) {
  // An account on this device decides alone: any school may hold a users
  // document or an organisation record naming its id.
  bool on_device = false;
  // The loop does not stop at the first match: if several accounts share the id, one that may not
  // join refuses them all.
  for (const OfflineUser& account : records.accounts) {
    if (account.id != user_id) continue;
    if (!account_waits_for_organisation(account, company_id)) return false;
    on_device = true;
  }
  if (on_device) return true;
  // An account of another device: its records here are all there is to go by.
  if (owns_an_organisation(records.orgs, user_id)) return false;
  for (const json::value& document : records.users) {
    auto id = user_document_id(document);
    if (id && *id == user_id && document_names_a_company(document.get_object())) return false;
  }
  return true;
}

}  // namespace oak
