// The Debtors tab's rows, from the students-with-balances answer: students
// with term fees (their invoices of the term, else their class's fee) who
// still owe part of them, largest balance first. /finance Schools adds up
// these rows, which come to the fee figures' outstanding.
import { isRecord } from '../../api/answers';
import { finiteOr0 } from '../../ui/format/numbers';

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

const textOr = (value: unknown, fallback = '') => (typeof value === 'string' ? value : fallback);

export function debtorRows(studentsWithBalances: readonly unknown[]): DebtorRow[] {
  const rows: DebtorRow[] = [];
  for (const student of studentsWithBalances) {
    if (!isRecord(student) || !isRecord(student.feeBalance)) continue;
    const balance = student.feeBalance;
    const feesPerTerm = finiteOr0(balance.feesPerTerm);
    if (balance.hasClassFees !== true || feesPerTerm <= 0) continue;
    const paidThisTerm = finiteOr0(balance.paidThisTerm);
    const remaining = finiteOr0(balance.remainingBalance);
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
