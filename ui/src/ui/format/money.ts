// Money as display text in US dollars: the one format of every view that
// shows dollars by rule (the school dashboard, asset costs, the ledger, the
// Ops and GL nets, payroll in dollars); amounts in a school's own currency go
// through the currency rules instead. A negative amount keeps its minus
// sign: showing only the magnitude would present a refund or an overspend as
// a charge.

const usd = new Intl.NumberFormat('en-US', { style: 'currency', currency: 'USD', minimumFractionDigits: 2, maximumFractionDigits: 2 });

/** Reads a value as a number: a text from its leading decimal number, else 0. */
export function moneyValue(value: unknown): number {
  let number: number;
  if (typeof value === 'string') number = Number.parseFloat(value);
  else if (typeof value === 'number') number = value;
  else if (value === null || value === undefined) number = 0;
  else number = Number(value);
  if (!Number.isFinite(number) || Object.is(number, -0)) return 0;
  return number;
}

export function formatUsd(value: unknown): string {
  return usd.format(moneyValue(value));
}
