import { describe, expect, it } from 'vitest';
import { defaultReceiptDesign, receiptFlagGroups, receiptFlags, receiptSettings } from './receiptDesign';

describe('receipt design', () => {
  it('holds nineteen switches in five groups, all on but e-mail and address', () => {
    expect(receiptFlagGroups.map((group) => group.flags.length)).toEqual([6, 3, 2, 6, 2]);
    expect(new Set(receiptFlags.map((flag) => flag.key)).size).toBe(19);
    expect(receiptFlags.filter((flag) => !flag.defaultValue).map((flag) => flag.key)).toEqual(['showEmail', 'showAddress']);
  });

  it('overlays edited booleans on the defaults, in table order, dropping unknown keys', () => {
    const settings = receiptSettings({ showQrCode: false, unknown: false, showEmail: true, showTax: 'no' });
    expect(Object.keys(settings)).toEqual(receiptFlags.map((flag) => flag.key));
    expect(settings).toMatchObject({ showQrCode: false, showEmail: true, showTax: true });
    expect(defaultReceiptDesign.settings).toEqual(receiptSettings());
  });
});
