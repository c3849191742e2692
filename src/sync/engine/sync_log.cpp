/*
 * Stores log entries and turns them into CSV text. Single entries and notes of skipped documents
 * all pass through write_sync_logs, which stamps them and appends them in one change of the
 * collection. Reading runs the other way: list_sync_logs walks the stored array from its end, and
 * export_sync_logs_csv hands what it lists to sync_log_csv_line. Order comes from the position in
 * the array alone; timestamps are not compared.
 */
#include "sync/engine/sync_log.hpp"

#include "json/json_members.hpp"
#include "store/collection_store.hpp"
#include "json/json_writer.hpp"
#include "sync/engine/sync_state.hpp"
#include "store/collection_names.hpp"

namespace oak {
namespace {


// An entry whose `orgId` is missing or not text matches no school, so it is never listed, though
// it still counts towards the cap.
bool of_org(const json::value& entry, std::string_view org_id) {
  if (!entry.is_object()) return false;
  const json::value* org = entry.get_object().if_contains("orgId");
  return org != nullptr && org->is_string() && org->get_string() == org_id;
}

// A missing key gives an empty cell, but a present value is written as JSON, so 12 gives 12 and a
// null gives the word null.
std::string json_field(const json::object& entry, std::string_view key) {
  const json::value* value = entry.if_contains(key);
  return value != nullptr ? to_compact_json(*value) : std::string();
}

// For example a"b becomes "a""b".
std::string quoted_field(std::string_view field) {
  std::string quoted = "\"";
  for (char c : field) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

// RFC 4180: a field holding a comma, a double quote or a line break is
// quoted, its double quotes doubled.
std::string csv_field(const std::string& field) {
  if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
  return quoted_field(field);
}

// A spreadsheet takes a cell that begins with one of these for a formula.
constexpr std::string_view kFormulaLeads = "=+-@\t\r";

// A text cell that a spreadsheet would evaluate is kept text: quoted, with a
// leading apostrophe inside the quotes. Numbers go through csv_field as they are.
std::string csv_text_cell(const std::string& text) {
  // Tested before csv_field, because -5 holds no comma or quote and would pass through it
  // unquoted. The text =A1 becomes "'=A1".
  if (!text.empty() && kFormulaLeads.find(text.front()) != std::string_view::npos) return quoted_field("'" + text);
  return csv_field(text);
}

}  // namespace

std::string logged_document_id(const json::value& id) { return id_value(id).value_or(to_compact_json(id)); }

void log_skipped_document(const std::filesystem::path& db_dir, std::string_view org_id, std::string_view operation,
                          std::string_view collection, const json::value& id, std::string_view reason) {
  (void)write_sync_log(db_dir, org_id,
                       json::object{{"operation", operation},
                                    {"collection", collection},
                                    {"status", "skipped"},
                                    {"documentId", logged_document_id(id)},
                                    {"error", reason}});
}

Status write_sync_log(const std::filesystem::path& db_dir, std::string_view org_id, const json::value& entry) {
  return write_sync_logs(db_dir, org_id, json::array{entry.is_object() ? entry : json::value(json::object())});
}

Status write_sync_logs(const std::filesystem::path& db_dir, std::string_view org_id, json::array entries) {
  // Returns before the log is touched, so an empty batch costs no write.
  if (entries.empty()) return {};
  // Read once, so all entries of a batch carry the same time.
  const std::string now = sync_clock().now_text();
  for (json::value& entry : entries) {
    if (!entry.is_object()) entry = json::object();
    json::object& stored = entry.get_object();
    // Overwrites whatever the caller put under these two keys.
    stored["orgId"] = org_id;
    stored["timestamp"] = now;
  }
  return modify_collection(db_dir, kSyncLogs, [&](json::array& stored) -> Result<WriteBack> {
    // The entries are moved out, so this callback can fill the log only once per call.
    for (json::value& entry : entries) stored.push_back(std::move(entry));
    // Drops from the front, where the oldest are: 498 stored and 5 added make 503, so the first 3
    // go. The count covers the whole array, not one school.
    if (stored.size() > kSyncLogCap) stored.erase(stored.begin(), stored.begin() + (stored.size() - kSyncLogCap));
    return WriteBack::yes;
  });
}

json::array list_sync_logs(const std::filesystem::path& db_dir, std::string_view org_id, std::uint64_t limit) {
  json::array listed;
  auto entries = load_collection(db_dir, kSyncLogs);
  if (!entries) return listed;
  for (auto it = entries->rbegin(); it != entries->rend() && listed.size() < limit; ++it) {
    if (of_org(*it, org_id)) listed.push_back(*it);
  }
  return listed;
}

std::string sync_log_csv_line(const json::value& entry) {
  static const json::object kEmpty;
  const json::object& object = entry.is_object() ? entry.get_object() : kEmpty;
  std::string error = text_member_or(object, "error");
  // Done before quoting, so "a, b" becomes "a; b" and its comma no longer calls for quotes.
  for (char& c : error) {
    if (c == ',') c = ';';
  }
  // The order must match the columns of kSyncLogCsvHeader.
  const std::string fields[] = {csv_text_cell(text_member_or(object, "timestamp")),
                                csv_text_cell(text_member_or(object, "operation")),
                                csv_text_cell(text_member_or(object, "collection")),
                                csv_text_cell(text_member_or(object, "status")),
                                csv_field(json_field(object, "durationMs")),
                                csv_field(json_field(object, "recordsAffected")),
                                csv_text_cell(error)};
  std::string line;
  for (std::size_t i = 0; i < std::size(fields); ++i) {
    if (i > 0) line += ',';
    line += fields[i];
  }
  return line;
}

std::string export_sync_logs_csv(const std::filesystem::path& db_dir, std::string_view org_id) {
  std::string csv(kSyncLogCsvHeader);
  for (const json::value& entry : list_sync_logs(db_dir, org_id, kSyncLogCap)) {
    // The break goes before each line, so an empty log gives the header alone and the text never
    // ends in an added break.
    csv += '\n';
    csv += sync_log_csv_line(entry);
  }
  return csv;
}

}  // namespace oak
