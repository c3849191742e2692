import { describe, expect, it } from 'vitest';
import { debtorRows } from './debtorRows';
import type { Row } from '../../api/answers';

const student = (id: string, balance: Row, extra: Row = {}) => ({
  _id: id, firstName: 'Ada', lastName: 'Moyo', studentNumber: 'P-1', className: 'From student', ...extra, feeBalance: balance,
});

describe('debtor rows', () => {
  it('keeps students of fee-carrying classes who still owe, largest balance first', () => {
    const rows = debtorRows([
      student('small', { hasClassFees: true, feesPerTerm: 100, paidThisTerm: 80, remainingBalance: 20, termLabel: 'T1' }),
      student('paid-up', { hasClassFees: true, feesPerTerm: 100, paidThisTerm: 100, remainingBalance: 0 }),
      student('no-class-fee', { hasClassFees: false, feesPerTerm: 100, remainingBalance: 100 }),
      student('zero-fee', { hasClassFees: true, feesPerTerm: 0, remainingBalance: 5 }),
      student('large', { hasClassFees: true, feesPerTerm: 100, paidThisTerm: 150, remainingBalance: 60, className: '2B' }, { lastName: undefined }),
      { _id: 'no-balance' },
    ]);
    expect(rows.map((row) => row._id)).toEqual(['large', 'small']);
    expect(rows[0]).toMatchObject({ name: 'Ada', className: '2B', percentPaid: 100 });
    expect(rows[1]).toMatchObject({ className: 'From student', termLabel: 'T1', paidThisTerm: 80, percentPaid: 80 });
  });
});
