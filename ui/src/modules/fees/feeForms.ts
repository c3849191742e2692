// The fee page's forms and what their Save sends, the fee-type labels, the
// level rule for rows and the search of each tab.
import type { JsonObject } from '../../api/commands.generated';
import { moneyValue } from '../../ui/format/money';
import { matchesSearch, text } from '../../ui/format/recordText';
import type { Row } from '../../api/answers';

export const feeTypes: readonly (readonly [value: string, label: string])[] = [
  ['tuition', 'Tuition'], ['registration', 'Registration'], ['examination', 'Examination'], ['hostel', 'Hostel'],
  ['transport', 'Transport'], ['library', 'Library'], ['graduation', 'Graduation'], ['misc', 'Misc'],
];
const feeTypeLabels = new Map(feeTypes);
export const feeTypeLabel = (value: unknown) => (typeof value === 'string' ? feeTypeLabels.get(value) : undefined);

export interface StructureForm {
  name: string;
  feeType: string;
  amount: number;
  active: boolean;
  term: string;
  notes: string;
}

export const newStructureForm = (termLabel: string): StructureForm => ({ name: '', feeType: 'tuition', amount: 0, active: true, term: termLabel, notes: '' });
export const structureFormOf = (row: Row): StructureForm => ({
  name: text(row.name), feeType: text(row.feeType) || 'tuition', amount: moneyValue(row.amount), active: row.active !== false,
  term: text(row.term), notes: text(row.notes),
});

export function structureInput(form: StructureForm, level: string): JsonObject {
  const input: JsonObject = { name: form.name.trim(), feeType: form.feeType, amount: moneyValue(form.amount), active: form.active, educationLevel: level };
  if (form.term.trim()) input.term = form.term.trim();
  if (form.notes.trim()) input.notes = form.notes.trim();
  return input;
}

export interface InvoiceForm {
  studentId: string;
  feeType: string;
  amount: number;
  paidAmount: number;
  dueDate: string;
  termLabel: string;
  description: string;
  structureId?: string;
  /** An edited invoice's paid amount as loaded: Save sends the paid amount only when it was changed. */
  storedPaidAmount?: number;
}

export const newInvoiceForm = (termLabel: string): InvoiceForm => ({
  studentId: '', feeType: 'tuition', amount: 0, paidAmount: 0, dueDate: '', termLabel, description: '',
});
export const invoiceFormOf = (row: Row, termLabel: string): InvoiceForm => ({
  studentId: text(row.studentId), feeType: text(row.feeType) || 'tuition', amount: moneyValue(row.amount), paidAmount: moneyValue(row.paidAmount),
  storedPaidAmount: moneyValue(row.paidAmount), dueDate: text(row.dueDate).slice(0, 10), termLabel: text(row.termLabel) || termLabel, description: text(row.description),
});
/** Choosing a catalogue item copies its type, amount and name onto the invoice. */
export const fromCatalogue = (form: InvoiceForm, structure: Row): InvoiceForm => ({
  ...form, feeType: text(structure.feeType) || form.feeType, amount: moneyValue(structure.amount), description: text(structure.name), structureId: text(structure._id),
});

/**
 * What an invoice's Save sends. Never a status: the program decides it again
 * from the amounts and the money paid in (a cancelled invoice stays
 * cancelled), so an edit never keeps "paid" with money owed. An edit sends
 * the paid amount only when it was changed: the one shown holds the till's
 * money too, which is no amount typed on the invoice.
 */
export function invoiceInput(form: InvoiceForm, level: string, termLabel: string): JsonObject {
  const input: JsonObject = {
    studentId: form.studentId, feeType: form.feeType, amount: moneyValue(form.amount), termLabel: form.termLabel || termLabel, educationLevel: level,
  };
  const paid = moneyValue(form.paidAmount);
  if (form.storedPaidAmount === undefined || Math.abs(paid - form.storedPaidAmount) >= 0.005) input.paidAmount = paid;
  if (form.dueDate) input.dueDate = form.dueDate;
  if (form.description.trim()) input.description = form.description.trim();
  if (form.structureId) input.structureId = form.structureId;
  return input;
}

export interface ScholarshipForm {
  studentId: string;
  name: string;
  percent: number | null;
  amount: number | null;
  sponsor: string;
  status: string;
  notes?: string;
}

export const newScholarshipForm = (): ScholarshipForm => ({ studentId: '', name: '', percent: 50, amount: null, sponsor: '', status: 'active' });
const numberOrNull = (value: unknown) => (typeof value === 'number' && Number.isFinite(value) ? value : null);
export const scholarshipFormOf = (row: Row): ScholarshipForm => ({
  studentId: text(row.studentId), name: text(row.name), percent: numberOrNull(row.percent), amount: numberOrNull(row.amount),
  sponsor: text(row.sponsor), status: text(row.status) || 'active', notes: text(row.notes),
});

export function scholarshipInput(form: ScholarshipForm, level: string, editing: boolean): JsonObject {
  const input: JsonObject = { studentId: form.studentId, name: form.name.trim(), status: form.status, educationLevel: level };
  if (form.percent !== null) input.percent = form.percent;
  if (form.amount !== null) input.amount = form.amount;
  if (form.sponsor.trim()) input.sponsor = form.sponsor.trim();
  if (editing && form.notes !== undefined) input.notes = form.notes;
  return input;
}

const studentName = (row: Row) => `${text(row.studentFirstName)} ${text(row.studentLastName)}`;
const searchTexts = {
  structures: (row: Row) => [text(row.name), feeTypeLabel(row.feeType) ?? ''],
  invoices: (row: Row) => [studentName(row), text(row.invoiceNumber), text(row.studentNumber)],
  scholarships: (row: Row) => [studentName(row), text(row.name)],
  debtors: (row: Row) => [text(row.name), text(row.studentNumber), text(row.className)],
} as const;
export type SearchedTab = keyof typeof searchTexts;

export function searched<T extends object>(rows: readonly T[], tab: SearchedTab, search: string): T[] {
  return rows.filter((row) => matchesSearch(search, searchTexts[tab](row as Row)));
}

/** When Save may run: the same rule disables the button and guards the call. */
export const canSaveStructure = (form: StructureForm) => form.name.trim() !== '';
export const canSaveInvoice = (form: InvoiceForm, editing: boolean) => (editing || form.studentId !== '') && form.amount > 0;
export const canSaveScholarship = (form: ScholarshipForm, editing: boolean) => (editing || form.studentId !== '') && form.name.trim() !== '';
