// The native half of the .oak backup file, for the caller's school only: the
// export gathers the school's records of every collection file of the store
// with the encrypted last sign-in record; the restore merges such an object
// back without overwriting anything, never under an `_id` another school's
// record holds (named in the synchronisation log) and without a `companyId`
// naming another school.
// Thread-safe: each file is changed through one modify_collection.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "json/json.hpp"

namespace oak {

// The ServerBackup {dbName, files, secrets}. Fails with the store's text
// (naming the file) when a file exists but cannot be read or decoded.
Result<json::object> export_server_backup(const AppState& app, std::string_view org_id);

// The RestoreTotals {files, secrets, totals}. Everything that can fail is
// checked before the first write ("Invalid server backup payload", a present
// file that cannot be read or decoded), so a failed restore changes nothing
// and the pages may run this half first.
Result<json::object> restore_server_backup(const AppState& app, std::string_view org_id, const json::value& payload);

// The first of _id, id, invoiceId, orderId, orderNumber, poNumber, clerkId
// that is a text not blank once trimmed: that trimmed text.
std::optional<std::string> record_identity_key(const json::value& record);

// The collection whose file is `file_name`, when one is.
std::optional<std::string> collection_of_file_name(std::string_view file_name);

}  // namespace oak
