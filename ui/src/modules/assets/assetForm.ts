// The asset register's page logic: the form's values, the payload a save
// sends, the figures and the filters. Everything here is computed from the
// loaded list; nothing is sorted.
import type { JsonObject, JsonValue } from '../../api/commands.generated';
import { matchesSearch, text, todayUtc } from '../../ui/format/recordText';
import { formatUsd, moneyValue } from '../../ui/format/money';
import { finiteOr0 } from '../../ui/format/numbers';

export interface AssetDocument {
  _id: string;
  name?: string;
  tag?: string;
  category?: string;
  status?: string;
  location?: string;
  purchaseDate?: string;
  purchaseCost?: number | string;
  condition?: string;
  nextMaintenanceDate?: string;
  serialNumber?: string;
  notes?: string;
  [key: string]: JsonValue | undefined;
}

export const ASSET_CATEGORIES = ['IT equipment', 'Lab equipment', 'Furniture', 'Sports', 'Vehicles', 'Consumables', 'Other'] as const;
export const ASSET_STATUSES = ['available', 'assigned', 'maintenance', 'retired', 'lost'] as const;
export type AssetTab = 'register' | 'itLab' | 'consumables' | 'maintenance';

export interface AssetFormValues {
  name: string;
  tag: string;
  serialNumber: string;
  category: string;
  status: string;
  location: string;
  purchaseDate: string;
  purchaseCost: number;
  condition: string;
  nextMaintenanceDate: string;
  notes: string;
}


export function newAssetValues(now: Date = new Date()): AssetFormValues {
  return {
    name: '', tag: '', serialNumber: '', category: 'IT equipment', status: 'available', location: '',
    purchaseDate: todayUtc(now), purchaseCost: 0, condition: 'good', nextMaintenanceDate: '', notes: '',
  };
}


export function valuesFromAsset(asset: AssetDocument): AssetFormValues {
  return {
    name: text(asset.name),
    tag: text(asset.tag),
    serialNumber: text(asset.serialNumber),
    category: text(asset.category) || 'Other',
    status: text(asset.status) || 'available',
    location: text(asset.location),
    purchaseDate: text(asset.purchaseDate).slice(0, 10),
    purchaseCost: finiteOr0(asset.purchaseCost),
    condition: text(asset.condition) || 'good',
    nextMaintenanceDate: text(asset.nextMaintenanceDate).slice(0, 10),
    notes: text(asset.notes),
  };
}

/** What "Purchase cost" keeps of the typed text: the amount, else 0. */
export const costFromInput = (typed: string): number => moneyValue(typed);

/**
 * The save payload, members in form order. An optional field left empty is
 * left out; when editing, one the user emptied is sent as null, so the stored
 * value goes too instead of staying behind a dialog that closed as saved.
 */
export function assetPayload(values: AssetFormValues, editing?: AssetDocument | null): JsonObject {
  const payload: JsonObject = {};
  const optional = (key: keyof AssetFormValues & string, value: string) => {
    if (value) payload[key] = value;
    else if (editing && editing[key] !== undefined && editing[key] !== null && editing[key] !== '') payload[key] = null;
  };
  payload.name = values.name.trim();
  optional('tag', values.tag.trim());
  payload.category = values.category || 'Other';
  payload.status = values.status || 'available';
  optional('location', values.location.trim());
  optional('purchaseDate', values.purchaseDate);
  payload.purchaseCost = Number.isFinite(values.purchaseCost) ? values.purchaseCost : 0;
  optional('condition', values.condition);
  optional('nextMaintenanceDate', values.nextMaintenanceDate);
  optional('serialNumber', values.serialNumber.trim());
  optional('notes', values.notes.trim());
  return payload;
}

const lowerCategory = (asset: AssetDocument) => text(asset.category).toLowerCase();
// "it" is a word of the category ("IT equipment"), not any "it" inside one ("Furniture").
const hasItWord = (category: string) => /(^|[^a-z0-9])it([^a-z0-9]|$)/.test(category);

export function isMaintenanceDue(asset: AssetDocument, today: string): boolean {
  const next = text(asset.nextMaintenanceDate);
  return asset.status === 'maintenance' || (next !== '' && next.slice(0, 10) <= today);
}

export interface AssetFigures {
  total: number;
  itEquipment: number;
  labEquipment: number;
  maintenanceDue: number;
}

export function assetFigures(assets: AssetDocument[], today: string): AssetFigures {
  return {
    total: assets.length,
    itEquipment: assets.filter((a) => hasItWord(lowerCategory(a))).length,
    labEquipment: assets.filter((a) => lowerCategory(a).includes('lab')).length,
    maintenanceDue: assets.filter((a) => isMaintenanceDue(a, today)).length,
  };
}

function inTab(asset: AssetDocument, tab: AssetTab): boolean {
  const category = lowerCategory(asset);
  switch (tab) {
    case 'register': return true;
    case 'itLab': return hasItWord(category) || category.includes('lab') || category.includes('computer');
    case 'consumables': return category.includes('consumable');
    case 'maintenance': return asset.status === 'maintenance' || text(asset.nextMaintenanceDate) !== '';
  }
}

export function visibleAssets(assets: AssetDocument[], tab: AssetTab, status: string, search: string): AssetDocument[] {
  return assets.filter((asset) => inTab(asset, tab) && (status === 'all' || asset.status === status)
    && matchesSearch(search, [asset.name, asset.tag, asset.category, asset.location, asset.serialNumber]));
}

/** The cost cell: the magnitude in dollars; a number or numeric text, anything else zero. */
export function costText(cost: unknown): string {
  return formatUsd(Math.abs(typeof cost === 'number' || typeof cost === 'string' ? moneyValue(cost) : 0));
}
