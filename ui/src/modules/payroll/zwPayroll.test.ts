import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { describe, expect, it } from 'vitest';
import { computeZwPayroll, followsZimbabweRules, isUsdRecord } from './zwPayroll';

interface FigureRow { gross: number; paye: number; aidsLevy: number; nssa: number; tax: number; net: number; employerCost: number }

// The table the native computation is tested against too.
const casesFile = resolve(__dirname, '../../../../tests/payroll/zw_payroll_cases.json');
const { figures } = JSON.parse(readFileSync(casesFile, 'utf8')) as { figures: FigureRow[] };

describe('computeZwPayroll', () => {
  it.each(figures)('gives the native figures for gross $gross', (row) => {
    const zw = computeZwPayroll(row.gross);
    expect(zw).toMatchObject({ paye: row.paye, aidsLevy: row.aidsLevy, nssaEmployee: row.nssa, nssaEmployer: row.nssa, net: row.net, employerCost: row.employerCost });
    expect(zw.paye + zw.aidsLevy).toBe(row.tax);
  });

  it('treats a negative or unreadable gross as nothing paid', () => {
    for (const gross of [-5, Number.NaN]) expect(computeZwPayroll(gross)).toMatchObject({ gross: 0, paye: 0, nssaEmployee: 0, net: 0, employerCost: 0 });
  });

  it('computes only records kept in US dollars', () => {
    expect([undefined, null, 'USD', 'usd', 'ZAR', 840].map(isUsdRecord)).toEqual([true, true, true, true, false, false]);
  });
});

describe('followsZimbabweRules', () => {
  it.each([
    [{}, true],
    [{ currency: 'usd' }, true],
    [{ currency: 'ZAR' }, false],
    [{ payrollCountry: 'ZA' }, false],
    [{ country: 'ZA' }, false],
    [{ payrollCountry: 'ZW', country: 'ZA' }, true],
    // A present payrollCountry is the one read, even when it is not a text.
    [{ payrollCountry: null, country: 'ZA', currency: 'usd' }, true],
    [{ payrollCountry: 7 }, true],
  ])('%j follows them: %s', (record, follows) => expect(followsZimbabweRules(record)).toBe(follows));
});
