import { describe, expect, it } from 'vitest';
import { tillStudents } from './tillStudents';

const student = (id: string, lastName: string, status: string, feeBalance?: Record<string, unknown>) => ({ _id: id, firstName: 'A', lastName, status, ...(feeBalance ? { feeBalance } : {}) });

describe('the students the till reaches', () => {
  it('takes every active student and every other who owes or holds money, each once, by name', () => {
    const active = [student('a1', 'Moyo', 'active'), student('x', 'Stale', 'withdrawn')];
    const withBalances = [
      student('a1', 'Moyo', 'active', { remainingBalance: 0, credit: 0 }),
      student('a2', 'Banda', 'active', { remainingBalance: 0 }),
      student('g1', 'Dube', 'graduated', { remainingBalance: 600, credit: 0 }),
      student('w1', 'Ncube', 'withdrawn', { remainingBalance: 0, credit: 1200 }),
      student('w2', 'Zulu', 'withdrawn', { remainingBalance: 0.0004, credit: 0 }),
      student('t1', 'Phiri', 'transferred', {}),
      { firstName: 'No id', feeBalance: { remainingBalance: 50 } },
      { ...student('d1', 'Gone', 'active', { remainingBalance: 0, credit: 50 }), deleted: true },
    ];
    expect(tillStudents(active, withBalances).map((row) => row._id)).toEqual(['a2', 'g1', 'a1', 'w1']);
    // Before the balances arrive, the active students are there.
    expect(tillStudents(active, []).map((row) => row._id)).toEqual(['a1']);
  });
});
