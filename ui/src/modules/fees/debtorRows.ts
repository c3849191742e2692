// The Debtors tab's rows, from the students-with-balances answer: every
// student whose balance says it owes (its remaining balance, earlier terms'
// arrears included, above the fee tolerance), largest balance first, whether
// or not it is charged a fee this term (a leaver with arrears, a pupil owing
// only invoices), then every student who holds a credit, largest first, so a
// pupil's credit shows beside the balances. The rows add up to the fee
// figures' Outstanding, less what is owed on invoices of students the school
// no longer lists. A row adds up: Remaining = Term fee − Paid + Arrears, so
// money handed back beyond what was paid shows as Paid below 0 (the term's
// net money), as it is owed again. A pupil the school no longer lists that
// it holds money for comes as its credit, marked deleted.
import { isRecord } from '../../api/answers';
import { finiteOr0 } from '../../ui/format/numbers';
import { FEE_TOLERANCE } from './feeTolerance';

export interface DebtorRow {
  _id: string;
  name: string;
  studentNumber: string;
  className: string;
  termLabel: string;
  feesPerTerm: number;
  /** The term's net money: what it paid less what was handed back beyond that. */
  paidThisTerm: number;
  arrears: number;
  remaining: number;
  /** What the school holds for the student that no charge took. */
  credit: number;
  percentPaid: number;
  /** A deleted pupil the school still holds money for. */
  deleted: boolean;
}

const textOr = (value: unknown, fallback = '') => (typeof value === 'string' ? value : fallback);

// The share of what the student has to pay (the term's payments and all it
// still owes) that is paid: the term fee's share when nothing older is owed.
const percentPaidOf = (paid: number, remaining: number) => (remaining > 0 ? Math.min(100, (Math.max(0, paid) / (Math.max(0, paid) + remaining)) * 100) : 100);

// What the balance owes beyond the term's unpaid fee and the arrears: money
// handed back beyond what was paid, owed again in the term.
const owedAgainOf = (feesPerTerm: number, paid: number, arrears: number, remaining: number) =>
  Math.max(0, remaining - arrears - Math.max(0, feesPerTerm - paid));

export function debtorRows(studentsWithBalances: readonly unknown[]): DebtorRow[] {
  const rows: DebtorRow[] = [];
  for (const student of studentsWithBalances) {
    if (!isRecord(student) || !isRecord(student.feeBalance)) continue;
    const balance = student.feeBalance;
    // Within the tolerance is nothing.
    const above = (value: unknown) => (finiteOr0(value) > FEE_TOLERANCE ? finiteOr0(value) : 0);
    const remaining = above(balance.remainingBalance);
    const credit = above(balance.credit);
    if (remaining === 0 && credit === 0) continue;
    const feesPerTerm = finiteOr0(balance.feesPerTerm);
    const arrears = Math.max(0, finiteOr0(balance.arrears));
    const paid = Math.max(0, finiteOr0(balance.paidThisTerm));
    const paidThisTerm = paid - owedAgainOf(feesPerTerm, paid, arrears, remaining);
    rows.push({
      _id: textOr(student._id),
      name: `${textOr(student.firstName)} ${textOr(student.lastName)}`.trim(),
      studentNumber: textOr(student.studentNumber),
      className: textOr(balance.className, textOr(student.className)),
      termLabel: textOr(balance.termLabel),
      feesPerTerm,
      paidThisTerm,
      arrears,
      remaining,
      credit,
      percentPaid: percentPaidOf(paidThisTerm, remaining),
      deleted: student.deleted === true,
    });
  }
  return rows.sort((a, b) => b.remaining - a.remaining || b.credit - a.credit);
}

/** The rows of students who owe: a student in credit is no debtor. */
export function owingRows(rows: readonly DebtorRow[]): DebtorRow[] {
  return rows.filter((row) => row.remaining > 0);
}
