// read_collection, write_collection and list_db_collections: bare answers,
// failures reject the call. Only the signed-in organisation owner may read
// or write, and only their own organisation's documents: as raw access to
// every school's data (accounts and payroll included) they would otherwise
// be open to anyone. A written record of one thing of the school takes the
// id derived from the school and what it is, as every way in gives it. The
// listing shows file names and counts, no content, and stays open for the
// settings page's backend card.
#include "sync/engine/raw_collection_commands.hpp"

#include "core/command_row.hpp"
#include "store/raw_collections.hpp"
#include "sync/engine/natural_splits.hpp"
#include "sync/engine/sync_log.hpp"

namespace oak {
namespace {

using namespace row;

Status write_org_collection(const AppState& app, std::string_view org_id, std::string_view collection,
                            const json::array& documents) {
  if (!keeps_natural_ids(collection)) return replace_org_collection(app, collection, org_id, documents);
  std::vector<json::value> records(documents.begin(), documents.end());
  for (json::value& record : records) {
    // As the store writes it: a record naming no school is the caller's.
    json::object* object = record.if_object();
    if (object != nullptr && !object->contains("orgId") && !object->contains("companyId")) (*object)["orgId"] = org_id;
  }
  const std::vector<RefusedRecord> refused = take_own_natural_ids(collection, records);
  if (!refused.empty()) {
    return fail("Cannot write " + logged_document_id(refused.front().id) + ": " + std::string(refused.front().reason));
  }
  json::array written;
  for (json::value& record : records) written.push_back(std::move(record));
  return replace_org_collection(app, collection, org_id, written);
}

Result<json::array> read_own_collection(const AppState& app, std::string_view org_id, std::string_view collection) {
  return read_org_collection(app, collection, org_id);
}

}  // namespace

std::span<const CommandSpec> store_commands() {
  static const std::vector<CommandSpec> kRows = {
      bind<&read_own_collection>("read_collection", org_owner(), bare("JsonObject[]"), state, caller_org,
                                 text("collection")),
      bind<&write_org_collection>("write_collection", org_owner(), bare("null"), state, caller_org,
                                  text("collection"), list("docs")),
      bind<&describe_local_collections>("list_db_collections", open(), bare("CollectionFileInfo[]"), state),
  };
  return kRows;
}

}  // namespace oak
