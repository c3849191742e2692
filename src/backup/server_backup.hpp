// The native half of the .oak backup file, for one school. The export
// gathers the school's records of every collection file of the store (never
// the device's own records, such as its currency list), the encrypted last
// sign-in record, and the school's member accounts sealed with the owner's
// passphrase (backup/sealed_accounts.hpp). The restore merges such an object
// back without overwriting anything: into the restoring owner's school by the
// twin rule, and, on a device that holds none of them, each school of the
// backup whole, with its accounts, or claimed by its owner when the backup
// carries no accounts (backup/restore_schools.hpp, backup/school_claim.hpp).
// No record is written under an `_id` another school's record, or one of the
// whole device, holds (named in the synchronisation log, or in the failure of
// a restore that brings nothing), none with a `companyId` naming
// another school, and every record of the file is counted as added, skipped
// (already there) or refused. A record it adds comes back for good: its
// deletion record is withdrawn at the next synchronisation.
// Thread-safe: each file is changed through one modify_collection.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "auth/offline_user.hpp"
#include "base/result.hpp"
#include "core/app_state.hpp"
#include "json/json.hpp"

namespace oak {

// The encrypted record of the last sign-in in the secrets folder, carried as
// it is and written back only by a restoring owner, where none exists.
inline constexpr std::string_view kLoginDetailsFile = "login-details.enc.json";

// The ServerBackup {dbName, files, secrets, accounts}. Fails with the
// passphrase rule's text before anything is read, and with the store's text
// (naming the file) when a file exists but cannot be read or decoded.
Result<json::object> export_server_backup(const AppState& app, std::string_view org_id, std::string_view passphrase);

// The signed-in owner who restores: their school and account.
struct RestoringOwner {
  std::string school;
  OfflineUser account;
};

// The RestoreTotals {files, accounts, schools, secrets, totals, revived},
// each count {added, skipped, refused}; `revived` names by collection the
// records restored into a school here, which come back for good (for a
// school that synchronises, their deletes are withdrawn at the next run). `owner` is the owner who restores; none before
// anyone signs in, when only schools this device holds none of come in. Ids
// are read as incoming ids (sync/engine/incoming_ids.hpp), and settings keep
// this device's `deviceId`. Everything that can fail is checked before the
// first write ("Invalid server backup payload", the sealed accounts' texts, a
// present file that cannot be read or decoded), and the restore is one
// change: a failed restore changes nothing, so the pages may run this half
// first. A restore that would add no record and no account fails with
// "Nothing was restored: " and why, with the way to restore each school.
// Each school it restores has the records it brought given the upgrade's
// reading (upgrade/arrived_records.hpp) and its invoices written again, in
// the same change.
Result<json::object> restore_server_backup(const AppState& app, const std::optional<RestoringOwner>& owner,
                                           const json::value& payload, std::optional<std::string_view> passphrase);

// What restore_server_backup would answer, with `preview` true, once every
// change it would make is undone: nothing is written, the log included. Fails
// as that restore would.
Result<json::object> preview_server_backup_restore(const AppState& app, const std::optional<RestoringOwner>& owner,
                                                   const json::value& payload,
                                                   std::optional<std::string_view> passphrase);

// The first of _id, id, invoiceId, orderId, orderNumber, poNumber, clerkId
// that is a text not blank once trimmed: that trimmed text.
std::optional<std::string> record_identity_key(const json::value& record);

// The collection whose file is `file_name`, when one is.
std::optional<std::string> collection_of_file_name(std::string_view file_name);

}  // namespace oak
