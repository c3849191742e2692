#include "sync/engine/cycle_params.hpp"

#include "sync/engine/document_merge.hpp"
#include "sync/engine/sync_log.hpp"

namespace oak {

bool run_cancelled(const CycleParams& params) { return params.cancel != nullptr && params.cancel->load(); }

RemoteCollection remote_of(RemoteClient& client, const CycleParams& params, std::string_view collection) {
  return client.collection(params.database_name, remote_collection_name(params.collection_prefix, collection));
}

void log_run_entry(const CycleParams& params, json::object entry) {
  (void)write_sync_log(params.db_dir, params.org_id, entry);
}

void log_skipped(const CycleParams& params, std::string_view operation, std::string_view collection,
                 const std::vector<SkippedDocument>& skipped) {
  for (const SkippedDocument& item : skipped) {
    log_skipped_document(params.db_dir, params.org_id, operation, collection, item.spelt.value_or(item.id),
                         item.reason);
  }
}

void pass_over(const CycleParams& params, PhaseCounts& counts, std::string_view operation,
               std::string_view collection, const std::vector<SkippedDocument>& skipped) {
  log_skipped(params, operation, collection, skipped);
  for (const SkippedDocument& item : skipped) {
    std::string id = logged_document_id(item.id);
    std::string spelt = item.spelt ? logged_document_id(*item.spelt) : std::string();
    if (spelt == id) spelt.clear();
    counts.passed_over.push_back({std::string(operation), std::string(collection), std::move(id), item.reason,
                                  std::move(spelt)});
  }
}

void CycleCounters::add_failed(std::span<const FailedRecord> records) {
  std::unordered_map<std::string, std::size_t> in_phase;
  for (const FailedRecord& record : records) {
    const std::string key = record.collection + '\n' + record.document_id;
    const std::size_t count = ++in_phase[key];
    std::size_t& most = named[key];
    if (count <= most) continue;
    most = count;
    ++failed;
    failed_records.push_back(record);
  }
}

void log_replaced(const CycleParams& params, std::string_view operation, std::string_view collection,
                  std::span<const json::value> ids) {
  json::array entries;
  for (const json::value& id : ids) {
    entries.push_back(json::object{{"operation", operation},
                                   {"collection", collection},
                                   {"status", "replaced"},
                                   {"documentId", logged_document_id(id)},
                                   {"error", kReplacedByRemoteCopy}});
  }
  (void)write_sync_logs(params.db_dir, params.org_id, std::move(entries));
}

ModifyOptions run_change_options() {
  ModifyOptions options;
  options.unreadable = UnreadableFile::changes_nothing;
  return options;
}

}  // namespace oak
