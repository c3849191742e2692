// Every row requires the module "assets" (the owner and the role "admin"
// pass) and answers the envelope; a refused caller is answered, not rejected.
// A register that cannot be read fails every read with the store's text.
#include "assets/asset_commands.hpp"

#include "assets/asset_register.hpp"
#include "core/module_rows.hpp"

namespace oak {

using namespace row;

std::span<const CommandSpec> asset_commands() {
  static const std::vector<CommandSpec> kRows = module_rows("assets",
      command<&create_of<kAssetKind>>("assets_create_asset_cmd", "StoredDocument", json_value("data")),
      command<&lookup_of<kAssetKind>>("assets_get_asset_cmd", "StoredDocument | null", text("assetId")),
      command<&list_assets_by_org>("assets_get_assets_by_org_cmd", "StoredDocument[]", text("orgId")),
      command<&list_assets_for_current_org>("assets_get_assets_for_current_org_cmd", "StoredDocument[]",
                                            optional_count("limit")),
      command<&list_assets_by_status>("assets_get_assets_by_status_cmd", "StoredDocument[]", text("orgId"),
                                      text("status")),
      command<&list_assets_by_user>("assets_get_assets_by_user_cmd", "StoredDocument[]", text("userId")),
      command<&find_asset_by_tag>("assets_get_asset_by_tag_cmd", "StoredDocument | null", text("tag"), text("orgId")),
      command<&update_of<kAssetKind>>("assets_update_asset_cmd", "StoredDocument", text("assetId"), json_value("data")),
      command<&assign_asset_to_user>("assets_assign_asset_to_user_cmd", "StoredDocument", text("assetId"),
                                     text("userId")),
      command<&remove_of<kAssetKind>>("assets_delete_asset_cmd", "boolean", text("assetId")));
  return kRows;
}

}  // namespace oak
