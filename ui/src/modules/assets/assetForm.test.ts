import { describe, expect, it } from 'vitest';
import { assetFigures, assetPayload, costText, newAssetValues, valuesFromAsset, visibleAssets, type AssetDocument } from './assetForm';

const asset = (id: string, fields: Partial<AssetDocument>): AssetDocument => ({ _id: id, ...fields });

describe('asset payload', () => {
  it('trims, fills the defaults and leaves empty optional fields out of a new asset', () => {
    const values = { ...newAssetValues(new Date(Date.UTC(2026, 0, 5))), name: ' Laptop ', tag: ' ', category: '', status: '', notes: ' n ' };
    expect(assetPayload(values)).toEqual({
      name: 'Laptop', category: 'Other', status: 'available', purchaseDate: '2026-01-05', purchaseCost: 0, condition: 'good', notes: 'n',
    });
    expect(Object.keys(assetPayload(values))).toEqual(['name', 'category', 'status', 'purchaseDate', 'purchaseCost', 'condition', 'notes']);
  });

  it('sends null for a field emptied while editing, and leaves out one that was never set', () => {
    const stored = asset('a1', { name: 'Kiln', tag: 'K-1', location: 'Lab 2', notes: '' });
    const values = { ...valuesFromAsset(stored), tag: '', location: '' };
    const payload = assetPayload(values, stored);
    expect(payload.tag).toBeNull();
    expect(payload.location).toBeNull();
    expect('notes' in payload).toBe(false);
    expect('serialNumber' in payload).toBe(false);
  });
});

describe('asset figures and filters', () => {
  const assets = [
    asset('it', { name: 'Laptop', category: 'IT equipment', status: 'assigned' }),
    asset('chair', { name: 'Chair', category: 'Furniture', nextMaintenanceDate: '2030-01-01' }),
    asset('lab', { name: 'Microscope', category: 'Lab equipment', status: 'maintenance', location: 'Block B' }),
    asset('paper', { name: 'Paper', category: 'Consumables', tag: 'PX', nextMaintenanceDate: '2026-01-05T00:00' }),
    asset('pc', { category: 'Computers', serialNumber: 'SN-9' }),
  ];

  it('count "it" as a word of the category, not inside "Furniture"', () => {
    expect(assetFigures(assets, '2026-01-05')).toEqual({ total: 5, itEquipment: 1, labEquipment: 1, maintenanceDue: 2 });
  });

  it.each([
    ['itLab', 'all', '', ['it', 'lab', 'pc']],
    ['consumables', 'all', '', ['paper']],
    ['maintenance', 'all', '', ['chair', 'lab', 'paper']],
    ['register', 'maintenance', '', ['lab']],
    ['register', 'all', ' block b ', ['lab']],
    ['register', 'all', 'sn-9', ['pc']],
    ['register', 'all', 'px', ['paper']],
  ] as const)('tab %s, status %s, search %j keep %j', (tab, status, search, ids) => {
    expect(visibleAssets(assets, tab, status, search).map((a) => a._id)).toEqual(ids);
  });

  it.each([[1234.5, '$1,234.50'], [-20, '$20.00'], ['12.5', '$12.50'], ['x', '$0.00'], [Infinity, '$0.00']])('cost %j shows as %s', (cost, text) => {
    expect(costText(cost)).toBe(text);
  });
});
