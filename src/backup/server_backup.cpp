/*
 * Builds the backup of one school as a single JSON object: its records from each collection file,
 * the login details record and its sealed accounts. The export first brings the invoices up to
 * date in the store, then filters every collection by school, and seals the accounts last. The
 * mapping from file name to collection also serves the check whether a school is still empty.
 */
#include "backup/server_backup.hpp"

#include <fstream>
#include <sstream>
#include <system_error>

#include "backup/school_accounts.hpp"
#include "backup/sealed_accounts.hpp"
#include "store/collection_store.hpp"
#include "json/json_reader.hpp"
#include "platform/text.hpp"
#include "core/clock.hpp"
#include "school/fees/invoice_payments.hpp"
#include "school/fees/invoice_status_now.hpp"
#include "school/settings/school_settings.hpp"
#include "store/collection_names.hpp"
#include "sync/engine/id_holders.hpp"
#include "sync/queue/deletes_seen.hpp"

namespace oak {
namespace {

// A file that is absent or does not parse gives null, so the export goes on without the record
// instead of failing.
json::value read_secret_record(const AppState& app) {
  std::ifstream in(app.secrets_dir() / kLoginDetailsFile, std::ios::binary);
  if (!in) return nullptr;
  std::ostringstream text;
  text << in.rdbuf();
  if (!in.good() && !in.eof()) return nullptr;
  auto parsed = parse_json(text.str());
  return parsed ? json::value(*std::move(parsed), json::storage_ptr()) : json::value(nullptr);
}

}  // namespace

// The first member in the order of the list that holds a non-blank string wins, and its value is
// trimmed: {"_id": " ", "id": " 42 "} gives "42". A number is passed over, and a record with no
// such text has no key.
std::optional<std::string> record_identity_key(const json::value& record) {
  if (!record.is_object()) return std::nullopt;
  static constexpr std::string_view kMembers[] = {"_id",         "id",       "invoiceId", "orderId",
                                                  "orderNumber", "poNumber", "clerkId"};
  for (std::string_view member : kMembers) {
    const json::value* value = record.get_object().if_contains(member);
    if (value == nullptr || !value->is_string()) continue;
    const std::string_view trimmed = trim_unicode_whitespace(value->get_string());
    if (!trimmed.empty()) return std::string(trimmed);
  }
  return std::nullopt;
}

// Known collections are matched by building each one's file name, so a known name is found
// whatever its file is called. Other files must carry the suffix with a name in front of it.
std::optional<std::string> collection_of_file_name(std::string_view file_name) {
  for (std::string_view name : known_collection_names()) {
    if (local_collection_file_name(name) == file_name) return std::string(name);
  }
  constexpr std::string_view kSuffix = ".collection.json";
  if (!file_name.ends_with(kSuffix) || file_name.size() == kSuffix.size()) return std::nullopt;
  std::string collection(file_name.substr(0, file_name.size() - kSuffix.size()));
  // The name must lead back to the same file name. Otherwise records would be listed under a
  // collection whose own file is a different one.
  if (local_collection_file_name(collection) != file_name) return std::nullopt;
  return collection;
}

Result<json::object> export_server_backup(const AppState& app, std::string_view org_id, std::string_view passphrase) {
  // Sealing checks this again, but only at the end: here a short passphrase fails before any
  // invoice is refigured or any file is read.
  OAK_TRY(check_backup_passphrase(passphrase));
  // The invoices leave with the figures the account gives them now, and each
  // with its status as of now.
  OAK_TRY(refigure_invoices_of_begun_terms(app, org_id));
  OAK_ASSIGN_OR_RETURN(const std::optional<json::object> settings, stored_school_settings(app, org_id));
  // Taken once, so that all invoices of the backup get their status as of the same moment. A
  // school without stored settings passes null.
  const InvoiceStatusDay day = invoice_status_day(settings ? &*settings : nullptr, now_millis());
  const std::filesystem::path db_dir = app.db_dir();
  json::object files;
  std::error_code error;
  // Without a data directory, `files` stays empty and the export goes on.
  if (std::filesystem::is_directory(db_dir, error)) {
    std::filesystem::directory_iterator listing(db_dir, error);
    if (error) return fail(error.message());
    for (const auto& entry : listing) {
      const std::string name = path_text(entry.path().filename());
      if (!name.ends_with(".json")) continue;
      // Only collection files carry records of a school.
      const auto collection = collection_of_file_name(name);
      if (!collection || *collection == kSyncDeletesSeen) continue;  // the device's own memory of its runs
      OAK_ASSIGN_OR_RETURN(json::array documents, load_collection(db_dir, *collection));
      json::array mine;
      for (json::value& document : documents) {
        if (names_school(*collection, document, org_id)) mine.push_back(json::value(document, json::storage_ptr()));
      }
      // Works on the copies in `mine`, so the status given here goes into the backup and is not
      // written to the store by this loop.
      if (*collection == kSchoolFeeInvoices) give_status_now(mine, day);
      // A collection with no record of this school is still entered, as an empty array.
      files[name] = std::move(mine);
    }
  }
  // These hold password hashes, so they enter the backup only through the sealed form.
  OAK_ASSIGN_OR_RETURN(json::array accounts, school_accounts(app, org_id));
  OAK_ASSIGN_OR_RETURN(json::object sealed, seal_accounts(accounts, passphrase));
  return json::object{{"dbName", "starlingoak"},
                      {"files", std::move(files)},
                      {"secrets", read_secret_record(app)},
                      {"accounts", std::move(sealed)}};
}

}  // namespace oak
