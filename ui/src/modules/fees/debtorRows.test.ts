import { describe, expect, it } from 'vitest';
import { debtorRows } from './debtorRows';
import type { Row } from '../../api/answers';

const student = (id: string, balance: Row, extra: Row = {}) => ({
  _id: id, firstName: 'Ada', lastName: 'Moyo', studentNumber: 'P-1', className: 'From student', ...extra, feeBalance: balance,
});

describe('debtor rows', () => {
  // Each balance as the program answers it, and whether the student is a debtor.
  const cases: { name: string; balance: Row; listed: boolean; percentPaid?: number; credit?: number }[] = [
    { name: 'part-paid term fee', balance: { hasClassFees: true, feesPerTerm: 100, paidThisTerm: 80, remainingBalance: 20 }, listed: true, percentPaid: 80 },
    { name: 'paid up', balance: { hasClassFees: true, feesPerTerm: 100, paidThisTerm: 100, remainingBalance: 0 }, listed: false },
    { name: 'within the tolerance', balance: { hasClassFees: true, feesPerTerm: 100, paidThisTerm: 100, remainingBalance: 0.0004 }, listed: false },
    { name: 'credit, nothing owed', balance: { hasClassFees: true, feesPerTerm: 100, paidThisTerm: 100, remainingBalance: 0, credit: 50 }, listed: true, percentPaid: 100, credit: 50 },
    { name: 'a leaver holding credit', balance: { hasClassFees: false, feesPerTerm: 0, paidThisTerm: 0, remainingBalance: 0, credit: 1200 }, listed: true, percentPaid: 100, credit: 1200 },
    { name: 'credit within the tolerance', balance: { hasClassFees: true, feesPerTerm: 100, paidThisTerm: 100, remainingBalance: 0, credit: 0.0004 }, listed: false },
    { name: 'leaver owing arrears', balance: { hasClassFees: false, feesPerTerm: 0, paidThisTerm: 0, remainingBalance: 600, arrears: 600 }, listed: true, percentPaid: 0 },
    { name: 'invoices only, no class fee', balance: { hasClassFees: false, feesPerTerm: 0, paidThisTerm: 0, remainingBalance: 45.5, arrears: 45.5 }, listed: true, percentPaid: 0 },
    { name: 'term paid, arrears left', balance: { hasClassFees: true, feesPerTerm: 100, paidThisTerm: 100, remainingBalance: 300, arrears: 300 }, listed: true, percentPaid: 25 },
    { name: 'figures that are no numbers', balance: { feesPerTerm: 'x', paidThisTerm: null, remainingBalance: 10 }, listed: true, percentPaid: 0 },
    { name: 'handed back 80 beyond what was paid', balance: { hasClassFees: true, feesPerTerm: 500, paidThisTerm: 0, remainingBalance: 580, arrears: 0 }, listed: true, percentPaid: 0 },
    { name: 'handed back 50 beyond, arrears owed', balance: { hasClassFees: true, feesPerTerm: 500, paidThisTerm: 0, remainingBalance: 930, arrears: 380 }, listed: true, percentPaid: 0 },
    { name: 'remaining that is no number', balance: { hasClassFees: true, feesPerTerm: 100, remainingBalance: '100' }, listed: false },
  ];

  it('lists a deleted pupil the school holds money for by its credit, marked deleted', () => {
    const rows = debtorRows([
      student('gone', { paidThisTerm: 50, remainingBalance: 0, credit: 50 }, { studentNumber: undefined, deleted: true }),
      student('s', { hasClassFees: true, feesPerTerm: 100, paidThisTerm: 100, remainingBalance: 0, credit: 20 }),
    ]);
    expect(rows.map((row) => [row._id, row.credit, row.deleted])).toEqual([['gone', 50, true], ['s', 20, false]]);
  });

  it.each(cases)('$name', ({ balance, listed, percentPaid, credit }) => {
    const rows = debtorRows([student('s', balance)]);
    expect(rows.length).toBe(listed ? 1 : 0);
    if (!listed) return;
    expect(Number.isFinite(rows[0].percentPaid)).toBe(true);
    expect(rows[0].percentPaid).toBeCloseTo(percentPaid ?? NaN, 6);
    expect(rows[0].remaining).toBe(balance.remainingBalance);
    expect(rows[0].credit).toBe(credit ?? 0);
    // The row adds up: what it owes is the term fee less what it paid, and its arrears.
    if (rows[0].remaining > 0) expect(rows[0].feesPerTerm - rows[0].paidThisTerm + rows[0].arrears).toBeCloseTo(rows[0].remaining, 6);
  });

  it('lists every owing student, largest balance first, and adds up to what the balances owe', () => {
    const answer = [
      ...cases.map((entry, i) => student(`s${i}`, entry.balance)),
      student('named', { hasClassFees: true, feesPerTerm: 100, paidThisTerm: 40, remainingBalance: 60, className: '2B', termLabel: 'T1' }, { lastName: undefined }),
      { _id: 'no-balance' },
    ];
    const rows = debtorRows(answer);
    // The students holding credit come after the debtors, largest first.
    expect(rows.map((row) => [row.remaining, row.credit])).toEqual([[930, 0], [600, 0], [580, 0], [300, 0], [60, 0], [45.5, 0], [20, 0], [10, 0], [0, 1200], [0, 50]]);
    expect(rows.find((row) => row._id === 'named')).toMatchObject({ name: 'Ada', className: '2B', termLabel: 'T1', percentPaid: 40 });
    expect(rows.find((row) => row._id === 's0')).toMatchObject({ className: 'From student' });
    const owed = answer.reduce((sum, row) => {
      const remaining = (row as { feeBalance?: Row }).feeBalance?.remainingBalance;
      return sum + (typeof remaining === 'number' && remaining > 0.001 ? remaining : 0);
    }, 0);
    expect(rows.reduce((sum, row) => sum + row.remaining, 0)).toBeCloseTo(owed, 6);
  });
});
