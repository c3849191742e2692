/*
 * Builds the asset operations on the shared record functions and narrows their results in memory.
 * kAssetKind ties the collection to its creation rules, and the shared code reaches prepare_asset
 * through it. Lists start from the caller's organisation, never from an organisation argument, and
 * a failed read is passed on before any filter runs.
 */
#include "assets/asset_register.hpp"

#include "store/collection_names.hpp"
#include "lists/filters.hpp"
#include "json/json_members.hpp"
#include "money/money_amount.hpp"
#include "org_documents/org_document_texts.hpp"

namespace oak {
namespace {

constexpr std::uint64_t kDefaultLimit = 500;

// The purchase cost is checked for a creation and a patch alike; the rest applies to a creation
// only. The payload's own orgId is overwritten, so a caller cannot file an asset under another
// organisation.
Status prepare_asset(const AppState&, const Caller& caller, RecordChange change, json::object& asset) {
  OAK_TRY(check_money_member(asset, "purchaseCost"));
  if (change != RecordChange::created) return {};
  asset.erase("_id");  // the last member takes its place
  asset.insert_or_assign("orgId", caller.company_id);
  return {};
}

}  // namespace

const RecordKind kAssetKind{
    .collection = kAssets,
    .word = "asset",
    .shape = CreateShape::payload_then_ids,
    .stamps = TimeStamps::by_kind,
    .existence = ExistenceCheck::first,
    .prepare = &prepare_asset,
};

Result<json::value> assign_asset_to_user(const AppState& app, const Caller& caller, std::string_view asset_id,
                                         std::string_view user_id) {
  return update_record(app, caller, kAssetKind, asset_id, json::object{{"assignedToUserId", user_id}});
}

Result<json::array> list_assets_by_org(const AppState& app, const Caller& caller, std::string_view) {
  return list_records(app, caller, kAssetKind);
}

Result<JsonTextArray> list_assets_for_current_org(const AppState& app, const Caller& caller,
                                                  std::optional<std::uint64_t> limit) {
  OAK_ASSIGN_OR_RETURN(OrgDocumentTexts assets, list_org_document_texts(app, kAssetKind.collection, caller.company_id));
  const std::uint64_t kept = limit.value_or(kDefaultLimit);
  // The size test stops resize from growing the list: with 3 assets and a limit of 500 it would
  // add 497 positions that stand for no asset. A limit of 0 gives an empty list.
  if (assets.positions.size() > kept) assets.positions.resize(static_cast<std::size_t>(kept));
  return assets.texts();
}

Result<json::array> list_assets_by_status(const AppState& app, const Caller& caller, std::string_view,
                                          std::string_view status) {
  OAK_ASSIGN_OR_RETURN(json::array assets, list_records(app, caller, kAssetKind));
  filter_by_status(assets, status);
  return assets;
}

Result<json::array> list_assets_by_user(const AppState& app, const Caller& caller, std::string_view user_id) {
  OAK_ASSIGN_OR_RETURN(json::array assets, list_records(app, caller, kAssetKind));
  keep_documents(assets, [&](const json::value& asset) { return id_member(asset, "assignedToUserId") == user_id; });
  return assets;
}

Result<std::optional<json::object>> find_asset_by_tag(const AppState& app, const Caller& caller, std::string_view tag,
                                                      std::string_view) {
  OAK_ASSIGN_OR_RETURN(json::array assets, list_records(app, caller, kAssetKind));
  for (json::value& asset : assets) {
    // The array is local, so the match can be moved out of it; later assets with the same tag are
    // not looked at.
    if (text_field_equals(asset, "tag", tag)) return std::optional<json::object>(std::move(asset.get_object()));
  }
  return std::optional<json::object>();
}

}  // namespace oak
