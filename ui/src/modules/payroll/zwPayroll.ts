// The Zimbabwe statutory payroll figures, the same bands, rates, ceiling and
// order of rounding as the native computation; both run against one table
// (tests/payroll/zw_payroll_cases.json), so a figure typed on the page is the
// figure stored. Each rounding goes to cents, halves away from zero.
import type { Row } from '../../api/answers';

export interface ZwPayroll {
  country: 'ZW';
  currency: 'USD';
  gross: number;
  paye: number;
  aidsLevy: number;
  nssaEmployee: number;
  nssaEmployer: number;
  totalDeductions: number;
  net: number;
  employerCost: number;
}

const NSSA_CEILING = 700;
const NSSA_RATE = 0.045;
const AIDS_LEVY_RATE = 0.03;

// Math.round sends -2.5 to -2; the figures need halves away from zero.
function roundHalfAway(value: number): number {
  return Math.sign(value) * Math.round(Math.abs(value));
}
const roundCents = (value: number) => roundHalfAway(value * 100) / 100;

function payeOf(gross: number): number {
  if (gross <= 100) return 0;
  if (gross <= 500) return roundCents((gross - 100) * 0.2);
  if (gross <= 1000) return roundCents((gross - 500) * 0.25 + 80);
  if (gross <= 2000) return roundCents((gross - 1000) * 0.3 + 205);
  return roundCents((gross - 2000) * 0.35 + 505);
}

export function computeZwPayroll(grossInput: number): ZwPayroll {
  const gross = Number.isFinite(grossInput) ? Math.max(grossInput, 0) : 0;
  const paye = payeOf(gross);
  const nssa = roundHalfAway(Math.min(gross, NSSA_CEILING) * NSSA_RATE * 100) / 100;
  const aidsLevy = roundHalfAway(AIDS_LEVY_RATE * paye * 100) / 100;
  const employerCost = gross > 0 ? roundCents(gross + nssa) : 0;
  const totalDeductions = roundCents(nssa + (paye + aidsLevy));
  const net = roundCents(Math.max(gross - totalDeductions, 0));
  return { country: 'ZW', currency: 'USD', gross, paye, aidsLevy, nssaEmployee: nssa, nssaEmployer: nssa, totalDeductions, net, employerCost };
}

/** True when the record is kept in US dollars (no currency, or "USD" in any case). */
export function isUsdRecord(currency: unknown): boolean {
  return currency === undefined || currency === null || (typeof currency === 'string' && currency.toUpperCase() === 'USD');
}

/**
 * True when the native side figures the record by the Zimbabwe rules: its
 * country (`payrollCountry`, else `country`) is not a text or is "ZW", and it
 * is kept in US dollars. Any other record keeps its own figures.
 */
export function followsZimbabweRules(record: Row | null): boolean {
  // A present `payrollCountry`, even null, is the one read: `country` only stands in for a missing one.
  const country = record?.payrollCountry !== undefined ? record.payrollCountry : record?.country;
  const zimbabwe = country === undefined || country === null || typeof country !== 'string' || country === 'ZW';
  return zimbabwe && isUsdRecord(record?.currency);
}

/** The statutory members a payroll record carries, as the native create stores them. */
export function zwRecordFigures(zw: ZwPayroll) {
  return {
    payrollCountry: 'ZW',
    currency: 'USD',
    gross: zw.gross,
    deductions: {
      tax: zw.paye + zw.aidsLevy,
      insurance: zw.nssaEmployee,
      paye: zw.paye,
      aidsLevy: zw.aidsLevy,
      nssaEmployee: zw.nssaEmployee,
      nssaEmployer: zw.nssaEmployer,
    },
    zwPaye: zw.paye,
    zwAidsLevy: zw.aidsLevy,
    zwNssaEmployee: zw.nssaEmployee,
    zwNssaEmployer: zw.nssaEmployer,
    employerCost: zw.employerCost,
    net: zw.net,
    netPay: zw.net,
  };
}
