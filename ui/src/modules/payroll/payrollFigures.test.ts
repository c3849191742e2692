import { describe, expect, it } from 'vitest';
import { csvText } from '../../ui/download/downloadCsv';
import { deductionTotal, distinctEmployees, employeeLabel, employerCostOf, leaveDays, memberOf, netOf, payrollCsvHeaders, payrollCsvRows, periodSummaries, statutoryTaxOf } from './payrollFigures';

describe('payroll figures', () => {
  it('reads the net, employer cost and tax through their fallbacks', () => {
    expect([{ net: 5, netPay: 9 }, { netPay: 9 }, { net: '5' }, {}].map(netOf)).toEqual([5, 9, 0, 0]);
    expect([{ employerCost: 7, gross: 100 }, { gross: 100, zwNssaEmployer: 4.5 }, {}].map(employerCostOf)).toEqual([7, 104.5, 0]);
    expect([{ zwPaye: 3 }, { deductions: { paye: 2, tax: 9 } }, { deductions: { tax: 9 } }, {}].map(statutoryTaxOf)).toEqual([3, 2, 9, 0]);
    expect(deductionTotal({ deductions: { tax: 1, insurance: 2, retirement: 'x', other: 4 } })).toBe(7);
  });

  it('finds members by id, a numeric employeeId by its text too', () => {
    const members = [{ id: '42', email: '', name: 'Ann' }];
    expect(memberOf(members, 42)?.name).toBe('Ann');
    expect(memberOf(members, '42')?.name).toBe('Ann');
    expect(memberOf(members, { $oid: '42' })).toBeUndefined();
  });

  it.each([
    [{ employeeId: '42', employeeName: 'Old name' }, 'Ann'],
    [{ employeeId: '7', employeeName: 'Bo Dee' }, 'Bo Dee'],
    [{ employeeId: '8' }, 'cy@school.org'],
    [{ employeeId: 'u-gone', employeeName: ' ' }, 'u-gone'],
    [{}, 'Unknown employee'],
  ])('names the employee of %j as %s on every page', (record, name) => {
    const members = [{ id: '42', email: 'ann@school.org', name: 'Ann' }, { id: '8', email: 'cy@school.org', name: '' }];
    expect(employeeLabel(members, record)).toBe(name);
  });

  it('summarises periods latest first with the missing ones as Unknown', () => {
    const records = [{ payPeriod: '2026-05', gross: 10, net: 8 }, { gross: 1 }, { payPeriod: '2026-06', gross: 5, netPay: 4, employeeId: 'a' }, { payPeriod: '2026-05', gross: 2, net: 1, employeeId: 'a' }];
    expect(periodSummaries(records)).toEqual([
      { period: 'Unknown', records: 1, gross: 1, net: 0 },
      { period: '2026-06', records: 1, gross: 5, net: 4 },
      { period: '2026-05', records: 2, gross: 12, net: 9 },
    ]);
    expect(distinctEmployees(records)).toBe(1);
  });

  it.each([
    ['2026-03-02', '2026-03-02', 1],
    ['2026-03-02', '2026-03-05', 4],
    ['2026-03-05', '2026-03-02', 1],
    ['2026-03-28', '2026-04-02', 6],
  ])('counts leave from %s to %s as %i days', (start, end, days) => {
    expect(leaveDays(new Date(`${start}T09:00:00`), new Date(`${end}T08:00:00`))).toBe(days);
  });

  it('quotes exported names that hold commas and quotes', () => {
    const rows = payrollCsvRows([{ payPeriod: '2026-06', gross: 100, net: 90 }], () => 'Lee, "Ann"');
    expect(csvText(payrollCsvHeaders, rows).split('\n')[1]).toBe('"Lee, ""Ann""","2026-06","100","0","0","0","0","90"');
  });
});
