import {
  assetsCreateAsset, assetsDeleteAsset, assetsGetAssetsForCurrentOrg, assetsUpdateAsset, type JsonObject,
} from '../../api/commands.generated';
import { envelopeOf, readAnything, readDocument, readListOf } from '../../api/answers';
import { optional } from '../../api/call';
import type { AssetDocument } from './assetForm';

const readAsset = (value: unknown) => readDocument<AssetDocument>(value);
const readAssets = readListOf(readAsset);

export const getAssetsForCurrentOrg = (limit?: number | null) =>
  envelopeOf(assetsGetAssetsForCurrentOrg({ limit: optional(limit, 500) }), readAssets);
export const createAsset = (data: JsonObject) => envelopeOf(assetsCreateAsset({ data }), readAsset);
export const updateAsset = (assetId: string, data: JsonObject) => envelopeOf(assetsUpdateAsset({ assetId, data }), readAsset);
export const deleteAsset = (assetId: string) => envelopeOf(assetsDeleteAsset({ assetId }), readAnything);
