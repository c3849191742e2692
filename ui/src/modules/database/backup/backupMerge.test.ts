import { backupRecordIdentity, mergeBackupValue } from './backupMerge';

describe('backupRecordIdentity', () => {
  it.each([
    ['the first given member, trimmed', { _id: '  a1 ', id: 'b2' }, 'a1'],
    ['a blank _id passes to id', { _id: '  ', id: 'b2' }, 'b2'],
    ['a numeric id counts', { id: 5 }, '5'],
    ['false is a given value for the plain members', { invoiceId: false }, 'false'],
    ['orderNumber before poNumber', { poNumber: 'P', orderNumber: 'O' }, 'O'],
    ['organisation and SKU', { orgId: 'o1', sku: 'S-9', clerkId: 'c' }, 'o1:S-9'],
    ['a SKU without organisation falls to clerkId', { sku: 'S-9', clerkId: 'c' }, 'c'],
    ['organisation and e-mail in lower case', { orgId: 'o1', email: 'Ann@X.org' }, 'o1:ann@x.org'],
    ['e-mail alone', { email: 'Ann@X.org' }, 'email:ann@x.org'],
    ['user name alone', { username: 'TAnn' }, 'user:tann'],
    ['an object id passes to the next member', { _id: { $oid: '65a1' }, orderId: 'R7' }, 'R7'],
    ['no qualifying member', { name: 'x', orgId: 'o1' }, null],
    ['zero e-mail is not given', { email: 0 }, null],
    ['not an object', 'text', null],
    ['null', null, null],
  ])('%s', (_, record, identity) => {
    expect(backupRecordIdentity(record)).toBe(identity);
  });

  it('keeps two records keyed by object ids apart', () => {
    const merged = mergeBackupValue([{ _id: { $oid: 'a' } }], [{ _id: { $oid: 'b' } }]);
    expect(merged).toMatchObject({ added: 1, skipped: 0 });
  });
});

describe('mergeBackupValue', () => {
  it.each([
    ['absent existing takes an array', undefined, [1, 2, 3], [1, 2, 3], 3, 0],
    ['null existing takes a plain value as one added', null, 'text', 'text', 1, 0],
    ['objects add only new members', { a: 1, b: 2 }, { b: 9, c: 3 }, { a: 1, b: 2, c: 3 }, 1, 1],
    ['different kinds keep the existing value', [1], { a: 1 }, [1], 0, 1],
    ['equal plain values are skipped', 'x', 'x', 'x', 0, 1],
    ['a changed plain value is not overwritten', 'old', 'new', 'old', 0, 1],
  ])('%s', (_, existing, incoming, value, added, skipped) => {
    expect(mergeBackupValue(existing, incoming)).toEqual({ value, added, skipped });
  });

  it('merges records by identity, then by exact text, each incoming duplicate once', () => {
    const existing = [{ _id: 'a', v: 1 }, { note: 'plain' }, { _id: 'a', v: 'dup kept' }];
    const incoming = [
      { _id: 'a', v: 2 },
      { note: 'plain' },
      { note: 'other' },
      { email: 'ANN@x.org' },
      { email: 'ann@X.ORG' },
      { b: 1, a: 2 },
      { a: 2, b: 1 },
    ];
    const merged = mergeBackupValue(existing, incoming);
    expect(merged.value).toEqual([
      ...existing,
      { note: 'other' },
      { email: 'ANN@x.org' },
      { b: 1, a: 2 },
      { a: 2, b: 1 },
    ]);
    expect(merged).toMatchObject({ added: 4, skipped: 3 });
  });

  it('counts everything as skipped when the same data comes back', () => {
    const records = [{ _id: 'a' }, { id: 7 }, { loose: true }];
    expect(mergeBackupValue(records, structuredClone(records))).toMatchObject({ added: 0, skipped: 3 });
  });
});
