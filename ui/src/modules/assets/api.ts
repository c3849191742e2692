import { call, optional, type Json } from '../../api/call';

export const getAssetsForCurrentOrg = (limit?: number | null) => call('assets_get_assets_for_current_org_cmd', { limit: optional(limit, 500) });
export const getAssetsByOrg = (orgId: string) => call('assets_get_assets_by_org_cmd', { orgId });
export const getAssetsByStatus = (orgId: string, status: string) => call('assets_get_assets_by_status_cmd', { orgId, status });
export const getAssetsByUser = (userId: string) => call('assets_get_assets_by_user_cmd', { userId });
export const getAsset = (assetId: string) => call('assets_get_asset_cmd', { assetId });
export const getAssetByTag = (tag: string, orgId: string) => call('assets_get_asset_by_tag_cmd', { tag, orgId });
export const createAsset = (data: Json) => call('assets_create_asset_cmd', { data });
export const updateAsset = (assetId: string, data: Json) => call('assets_update_asset_cmd', { assetId, data });
export const assignAssetToUser = (assetId: string, userId: string) => call('assets_assign_asset_to_user_cmd', { assetId, userId });
export const deleteAsset = (assetId: string) => call('assets_delete_asset_cmd', { assetId });
