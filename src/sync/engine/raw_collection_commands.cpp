// read_collection, write_collection and list_db_collections: bare answers,
// failures reject the call. Only the signed-in organisation owner may read
// or write, and only their own organisation's documents: as raw access to
// every school's data (accounts and payroll included) they would otherwise
// be open to anyone. The listing shows file names and counts, no content,
// and stays open for the settings page's backend card.
#include "store/raw_collection_commands.hpp"

#include "core/command_row.hpp"
#include "store/raw_collections.hpp"

namespace oak {
namespace {

using namespace row;

Status write_org_collection(const AppState& app, std::string_view org_id, std::string_view collection,
                            const json::array& documents) {
  return replace_org_collection(app, collection, org_id, documents);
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
