#include "assets/asset_register.hpp"

#include "core/ids.hpp"
#include "lists/filters.hpp"
#include "store_util/org_documents.hpp"
#include "db/collection_names.hpp"

namespace oak {
namespace {

constexpr std::uint64_t kDefaultLimit = 500;
constexpr const char* kNotFound = "Asset not found";

json::array assets_of(const AppState& app, std::string_view org_id) {
  auto documents = list_org_documents(app, kAssets, org_id);
  return documents ? std::move(*documents) : json::array{};
}

// The caller's asset with that id, for the operations that change it.
Status check_own_asset(const AppState& app, const Caller& caller, std::string_view asset_id) {
  if (!get_asset(app, caller, asset_id)) return fail(kNotFound);
  return {};
}

}  // namespace

Result<json::object> create_asset(const AppState& app, const Caller& caller, const json::value& data) {
  if (!data.is_object()) return fail("Invalid asset payload");
  json::object asset = data.get_object();
  asset.erase("_id");  // the last member takes its place
  asset.insert_or_assign("orgId", caller.company_id);
  return insert_org_document(app, kAssets, caller.company_id, std::move(asset));
}

std::optional<json::object> get_asset(const AppState& app, const Caller& caller, std::string_view asset_id) {
  auto asset = get_org_document(app, kAssets, caller.company_id, asset_id);
  if (!asset || !belongs_to_org(*asset, caller.company_id)) return std::nullopt;
  return std::move(*asset);
}

Result<json::object> update_asset(const AppState& app, const Caller& caller, std::string_view asset_id,
                                  const json::value& patch) {
  OAK_TRY(check_own_asset(app, caller, asset_id));
  if (!patch.is_object()) return fail("Invalid asset patch");
  json::object changes = patch.get_object();
  changes.erase("_id");
  changes.erase("orgId");
  return update_org_document(app, kAssets, caller.company_id, asset_id, changes);
}

Result<json::object> assign_asset_to_user(const AppState& app, const Caller& caller, std::string_view asset_id,
                                          std::string_view user_id) {
  OAK_TRY(check_own_asset(app, caller, asset_id));
  return update_org_document(app, kAssets, caller.company_id, asset_id, json::object{{"assignedToUserId", user_id}});
}

Result<bool> delete_asset(const AppState& app, const Caller& caller, std::string_view asset_id) {
  OAK_TRY(check_own_asset(app, caller, asset_id));
  return delete_org_document(app, kAssets, caller.company_id, asset_id);
}

json::array list_assets_by_org(const AppState& app, const Caller& caller, std::string_view) {
  return assets_of(app, caller.company_id);
}

json::array list_assets_for_current_org(const AppState& app, const Caller& caller, std::optional<std::uint64_t> limit) {
  json::array assets = assets_of(app, caller.company_id);
  const std::uint64_t keep = limit.value_or(kDefaultLimit);
  if (assets.size() > keep) assets.resize(keep);
  return assets;
}

json::array list_assets_by_status(const AppState& app, const Caller& caller, std::string_view,
                                  std::string_view status) {
  json::array assets = assets_of(app, caller.company_id);
  filter_by_status_value(assets, status);
  return assets;
}

json::array list_assets_by_user(const AppState& app, const Caller& caller, std::string_view user_id) {
  json::array assets = assets_of(app, caller.company_id);
  keep_documents(assets, [&](const json::value& asset) {
    const json::value* holder = asset.is_object() ? asset.get_object().if_contains("assignedToUserId") : nullptr;
    return holder != nullptr && parse_object_id(*holder) == user_id;
  });
  return assets;
}

std::optional<json::object> find_asset_by_tag(const AppState& app, const Caller& caller, std::string_view tag,
                                              std::string_view) {
  for (json::value& asset : assets_of(app, caller.company_id)) {
    if (text_field_equals(asset, "tag", tag)) return std::move(asset.get_object());
  }
  return std::nullopt;
}

}  // namespace oak
