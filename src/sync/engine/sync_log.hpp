// The synchronisation log: one array `sync_logs` for every
// organisation, oldest first, capped at the newest 500 entries; listed newest
// first and exported as CSV. Thread-safe: an append is one modify_collection.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "json/json.hpp"

namespace oak {

inline constexpr std::size_t kSyncLogCap = 500;

// Appends `entry` (a non-object becomes {}) with `orgId` and `timestamp` set.
// An unreadable log is not replaced: the entry is dropped with the store's text.
Status write_sync_log(const std::filesystem::path& db_dir, std::string_view org_id, const json::value& entry);

// The same for several entries, in one write of the log.
Status write_sync_logs(const std::filesystem::path& db_dir, std::string_view org_id, json::array entries);

// An id as a log entry's `documentId` names it: the id's text, of a text or
// {"$oid"}, else its compact JSON.
std::string logged_document_id(const json::value& id);

// A document a run, an import or a restore passed over, named in the log:
// {operation, collection, status "skipped", documentId (logged_document_id),
// error: why}. Its failure is ignored, as every log write's.
void log_skipped_document(const std::filesystem::path& db_dir, std::string_view org_id, std::string_view operation,
                          std::string_view collection, const json::value& id, std::string_view reason);
// Why a document whose `_id` another school's record holds locally or remotely
// is passed over: a record is its school's by its school and `_id` together.
inline constexpr std::string_view kHeldByAnotherSchool = "another school holds this _id";

// The organisation's entries (orgId text equal), newest first, at most `limit`.
// An unreadable log reads as empty.
json::array list_sync_logs(const std::filesystem::path& db_dir, std::string_view org_id, std::uint64_t limit);

// The header line and one line per entry, newest first, joined by "\n".
std::string export_sync_logs_csv(const std::filesystem::path& db_dir, std::string_view org_id);

// One entry's CSV line (seven fields; an error's commas become
// semicolons; then a field holding a comma, a double quote, a carriage return
// or a line feed is quoted per RFC 4180). A text field beginning with =, +, -,
// @, a tab or a carriage return is quoted with a leading apostrophe, so a
// spreadsheet shows it as text; the two number fields are written as they are.
std::string sync_log_csv_line(const json::value& entry);
inline constexpr std::string_view kSyncLogCsvHeader = "timestamp,operation,collection,status,durationMs,recordsAffected,error";

}  // namespace oak
