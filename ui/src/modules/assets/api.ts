import {
  assetsAssignAssetToUser, assetsCreateAsset, assetsDeleteAsset, assetsGetAsset, assetsGetAssetByTag, assetsGetAssetsByOrg,
  assetsGetAssetsByStatus, assetsGetAssetsByUser, assetsGetAssetsForCurrentOrg, assetsUpdateAsset, type JsonObject,
} from '../../api/commands.generated';
import { envelopeOf, readAnything, readDocument, readListOf, readNullable } from '../../api/answers';
import { optional } from '../../api/call';
import type { AssetDocument } from './assetForm';

const readAsset = (value: unknown) => readDocument<AssetDocument>(value);
const readAssets = readListOf(readAsset);

export const getAssetsForCurrentOrg = (limit?: number | null) =>
  envelopeOf(assetsGetAssetsForCurrentOrg({ limit: optional(limit, 500) }), readAssets);
export const getAssetsByOrg = (orgId: string) => envelopeOf(assetsGetAssetsByOrg({ orgId }), readAssets);
export const getAssetsByStatus = (orgId: string, status: string) => envelopeOf(assetsGetAssetsByStatus({ orgId, status }), readAssets);
export const getAssetsByUser = (userId: string) => envelopeOf(assetsGetAssetsByUser({ userId }), readAssets);
export const getAsset = (assetId: string) => envelopeOf(assetsGetAsset({ assetId }), readNullable(readAsset));
export const getAssetByTag = (tag: string, orgId: string) => envelopeOf(assetsGetAssetByTag({ tag, orgId }), readNullable(readAsset));
export const createAsset = (data: JsonObject) => envelopeOf(assetsCreateAsset({ data }), readAsset);
export const updateAsset = (assetId: string, data: JsonObject) => envelopeOf(assetsUpdateAsset({ assetId, data }), readAsset);
export const assignAssetToUser = (assetId: string, userId: string) => envelopeOf(assetsAssignAssetToUser({ assetId, userId }), readAsset);
export const deleteAsset = (assetId: string) => envelopeOf(assetsDeleteAsset({ assetId }), readAnything);
