/*
 * Checks whether a school is still as its sign-up left it, and moves the owner's account into a
 * claimed school. The move changes the accounts file first, then the users documents, then the
 * `orgs` records, and a step that fails returns before the later ones run.
 */
#include "backup/school_claim.hpp"

#include <algorithm>
#include <system_error>

#include "auth/offline_users_file.hpp"
#include "auth/users_document.hpp"
#include "backup/server_backup.hpp"
#include "platform/text.hpp"
#include "store/collection_names.hpp"
#include "store/collection_store.hpp"
#include "sync/engine/id_holders.hpp"

namespace oak {

Result<bool> holds_only_its_sign_up(const std::filesystem::path& db_dir, std::string_view school) {
  std::error_code error;
  std::filesystem::directory_iterator listing(db_dir, error);
  // A directory that cannot be listed is a failure, not an empty school: answering true here would
  // let a school that holds records be given up for the claimed one.
  if (error) return fail(error.message());
  for (const auto& entry : listing) {
    const auto collection = collection_of_file_name(path_text(entry.path().filename()));
    if (!collection || *collection == kOrgs || *collection == kUsers) continue;
    OAK_ASSIGN_OR_RETURN(json::array records, load_collection(db_dir, *collection));
    const bool holds = std::any_of(records.begin(), records.end(), [&](const json::value& record) {
      return names_school(*collection, record, school);
    });
    if (holds) return false;
  }
  return true;
}

Status move_owner_to_claimed_school(const AppState& app, const OfflineUser& owner, std::string_view claimant,
                                    std::string_view from_school, const BackupSchool& claimed) {
  // Filled inside the change below, so that the users document is later written from the account
  // exactly as it was stored.
  OfflineUser moved = owner;
  OAK_TRY(modify_offline_users(app.secrets_dir(), [&](std::vector<OfflineUser>& users) -> Status {
    for (OfflineUser& user : users) {
      if (user.id != owner.id) continue;
      user.id = std::string(claimant);
      user.company_id = claimed.id;
      // Starts from the existing metadata, so members other than the three set here are kept. The
      // school id goes into both the account and its metadata because an account belongs to a
      // school only when the two agree.
      json::object metadata = user.metadata_object() ? *user.metadata_object() : json::object();
      metadata["companyId"] = claimed.id;
      metadata["companyName"] = claimed.name;
      // `user.id` is already the claimant's id here, so the owner named is the new id and not the
      // sign-up's.
      metadata["companyOwnerId"] = user.id;
      user.metadata = json::value(std::move(metadata));
      moved = user;
      return {};
    }
    return fail("User not found");
  }));
  // With a new id, the sign-up's document would stay behind under the old one. When both ids are
  // equal it is the same account's document, and there is nothing to remove.
  if (moved.id != owner.id) {
    OAK_TRY(modify_collection(app.db_dir(), kUsers, [&](json::array& documents) -> Result<WriteBack> {
      const std::optional<std::size_t> sign_up = position_of_user_document(documents, owner.id);
      if (!sign_up) return WriteBack::no;
      documents.erase(documents.begin() + static_cast<std::ptrdiff_t>(*sign_up));
      return WriteBack::yes;
    }));
  }
  OAK_TRY(upsert_user_document(app, moved));
  return modify_collection(app.db_dir(), kOrgs, [&](json::array& orgs) -> Result<WriteBack> {
    const auto kept = std::remove_if(orgs.begin(), orgs.end(),
                                     [&](const json::value& org) { return names_school(kOrgs, org, from_school); });
    // No matching record means nothing to write, and the move still succeeds.
    if (kept == orgs.end()) return WriteBack::no;
    orgs.erase(kept, orgs.end());
    return WriteBack::yes;
  });
}

}  // namespace oak
