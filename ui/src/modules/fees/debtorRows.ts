// The Debtors tab's rows, from the students-with-balances answer: students
// whose class carries a term fee and who still owe part of it, largest
// balance first.

export interface DebtorRow {
  _id: string;
  name: string;
  studentNumber: string;
  className: string;
  termLabel: string;
  feesPerTerm: number;
  paidThisTerm: number;
  remaining: number;
  percentPaid: number;
}

type Json = Record<string, unknown>;

const isRecord = (value: unknown): value is Json => typeof value === 'object' && value !== null && !Array.isArray(value);
const numberOr0 = (value: unknown) => (typeof value === 'number' && Number.isFinite(value) ? value : 0);
const textOr = (value: unknown, fallback = '') => (typeof value === 'string' ? value : fallback);

export function debtorRows(studentsWithBalances: readonly unknown[]): DebtorRow[] {
  const rows: DebtorRow[] = [];
  for (const student of studentsWithBalances) {
    if (!isRecord(student) || !isRecord(student.feeBalance)) continue;
    const balance = student.feeBalance;
    const feesPerTerm = numberOr0(balance.feesPerTerm);
    if (balance.hasClassFees !== true || feesPerTerm <= 0) continue;
    const paidThisTerm = numberOr0(balance.paidThisTerm);
    const remaining = numberOr0(balance.remainingBalance);
    if (remaining <= 0) continue;
    rows.push({
      _id: textOr(student._id),
      name: `${textOr(student.firstName)} ${textOr(student.lastName)}`.trim(),
      studentNumber: textOr(student.studentNumber),
      className: textOr(balance.className, textOr(student.className)),
      termLabel: textOr(balance.termLabel),
      feesPerTerm,
      paidThisTerm,
      remaining,
      percentPaid: Math.min(100, (paidThisTerm / feesPerTerm) * 100),
    });
  }
  return rows.sort((a, b) => b.remaining - a.remaining);
}
