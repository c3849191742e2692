// The students the till takes school fees for: every active student, and
// every other (a leaver, a graduate) whose balance still owes or holds money;
// never a deleted pupil's row, which the till cannot take money for. Pure.
import { isRecord, type Row } from '../../api/answers';
import { finiteOr0 } from '../../ui/format/numbers';
import { text } from '../../ui/format/recordText';
import { FEE_TOLERANCE } from '../fees/feeTolerance';
import type { Student } from './NewPaymentDialog';

const isStudent = (value: unknown): value is Student => isRecord(value) && typeof value._id === 'string' && value._id !== '';

/** Whether a student's balance (from the students-with-balances answer) owes or holds money. */
function owesOrHolds(student: Row): boolean {
  const balance = isRecord(student.feeBalance) ? student.feeBalance : {};
  return finiteOr0(balance.remainingBalance) > FEE_TOLERANCE || finiteOr0(balance.credit) > FEE_TOLERANCE;
}

/** `active`: the active students' list; `withBalances`: every student with its balance. Each student once, by last then first name. */
export function tillStudents(active: readonly unknown[], withBalances: readonly unknown[]): Student[] {
  const byId = new Map<string, Student>();
  for (const student of active) {
    if (isStudent(student) && student.status === 'active') byId.set(student._id, student);
  }
  for (const student of withBalances) {
    if (!isStudent(student) || byId.has(student._id) || student.deleted === true) continue;
    if (student.status === 'active' || owesOrHolds(student)) byId.set(student._id, student);
  }
  const name = (student: Student) => `${text(student.lastName)} ${text(student.firstName)}`.toLowerCase();
  return [...byId.values()].sort((a, b) => name(a).localeCompare(name(b)));
}
