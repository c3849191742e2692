// Every row requires the module "assets" (the owner and the role "admin"
// pass) and answers the envelope; a refused caller is answered, not rejected.
#include "assets/asset_commands.hpp"

#include "assets/asset_register.hpp"
#include "core/command_row.hpp"

namespace oak {

using namespace row;

std::span<const CommandSpec> asset_commands() {
  const Access assets = module("assets");
  static const std::vector<CommandSpec> kRows = {
      bind<&create_of<kAssetKind>>("assets_create_asset_cmd", assets, envelope("StoredDocument"), app, caller,
                          json_value("data")),
      bind<&find_of<kAssetKind>>("assets_get_asset_cmd", assets, envelope("StoredDocument | null"), app, caller,
                       text("assetId")),
      bind<&list_assets_by_org>("assets_get_assets_by_org_cmd", assets, envelope("StoredDocument[]"), app, caller,
                                text("orgId")),
      bind<&list_assets_for_current_org>("assets_get_assets_for_current_org_cmd", assets,
                                         envelope("StoredDocument[]"), app, caller, optional_count("limit")),
      bind<&list_assets_by_status>("assets_get_assets_by_status_cmd", assets, envelope("StoredDocument[]"), app,
                                   caller, text("orgId"), text("status")),
      bind<&list_assets_by_user>("assets_get_assets_by_user_cmd", assets, envelope("StoredDocument[]"), app, caller,
                                 text("userId")),
      bind<&find_asset_by_tag>("assets_get_asset_by_tag_cmd", assets, envelope("StoredDocument | null"), app, caller,
                               text("tag"), text("orgId")),
      bind<&update_of<kAssetKind>>("assets_update_asset_cmd", assets, envelope("StoredDocument"), app, caller,
                          text("assetId"), json_value("data")),
      bind<&assign_asset_to_user>("assets_assign_asset_to_user_cmd", assets, envelope("StoredDocument"), app, caller,
                                  text("assetId"), text("userId")),
      bind<&remove_of<kAssetKind>>("assets_delete_asset_cmd", assets, envelope("boolean"), app, caller, text("assetId")),
  };
  return kRows;
}

}  // namespace oak
