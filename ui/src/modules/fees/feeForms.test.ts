import {
  fromCatalogue, invoiceFormOf, invoiceInput, newInvoiceForm, newScholarshipForm, newStructureForm,
  scholarshipFormOf, scholarshipInput, searched, structureFormOf, structureInput,
} from './feeForms';
import { ofLevelOrNone } from '../school/level/educationLevels';
import type { Row } from '../../api/answers';

const term = 'Term 1 · Jan–Apr 2026';

describe('fee save payloads', () => {
  it('structure: trims, leaves out empty texts, sends the active level and keeps active as it was', () => {
    const edited = structureFormOf({ _id: 's1', name: 'Bus', feeType: 'transport', amount: 40, active: false, educationLevel: 'tertiary' });
    expect(structureInput({ ...edited, name: '  Bus route A ', term: '  ', notes: '' }, 'high_school')).toEqual({
      name: 'Bus route A', feeType: 'transport', amount: 40, active: false, educationLevel: 'high_school',
    });
    expect(structureInput({ ...newStructureForm(term), name: 'Tuition', amount: 300, notes: ' termly ' }, 'primary')).toEqual({
      name: 'Tuition', feeType: 'tuition', amount: 300, active: true, educationLevel: 'primary', term, notes: 'termly',
    });
  });

  it('invoice: a catalogue item fills type, amount, description and structure; empty due date and description are left out', () => {
    const chosen = fromCatalogue({ ...newInvoiceForm(term), studentId: 'st1' }, { _id: 's9', name: 'Bus route A', feeType: 'transport', amount: 45.5 });
    expect(invoiceInput(chosen, 'primary', term)).toEqual({
      studentId: 'st1', feeType: 'transport', amount: 45.5, paidAmount: 0, termLabel: term, educationLevel: 'primary',
      description: 'Bus route A', structureId: 's9',
    });
    // An edit sends no status (a "paid" invoice whose amount is raised is
    // decided again), and the paid amount only when it was changed.
    const edited = invoiceFormOf({ studentId: 'st1', feeType: 'misc', amount: 10, paidAmount: 4, dueDate: '2026-03-01T00:00:00Z', status: 'paid' }, term);
    expect(invoiceInput({ ...edited, amount: 12, description: '  ' }, 'tertiary', term)).toEqual({
      studentId: 'st1', feeType: 'misc', amount: 12, dueDate: '2026-03-01', termLabel: term, educationLevel: 'tertiary',
    });
    expect(invoiceInput({ ...edited, paidAmount: 6 }, 'tertiary', term)).toMatchObject({ paidAmount: 6 });
  });

  it('scholarship: emptied numbers are left out, zero is kept, notes go only with an edit', () => {
    const fresh = { ...newScholarshipForm(), studentId: 'st1', name: ' Bursary ', sponsor: ' Rotary ' };
    expect(scholarshipInput({ ...fresh, percent: null, amount: 0, notes: 'x' }, 'primary', false)).toEqual({
      studentId: 'st1', name: 'Bursary', status: 'active', educationLevel: 'primary', amount: 0, sponsor: 'Rotary',
    });
    const edited = scholarshipFormOf({ studentId: 'st1', name: 'Merit', percent: 25, amount: null, status: 'expired', notes: 'renew' });
    expect(scholarshipInput(edited, 'high_school', true)).toEqual({
      studentId: 'st1', name: 'Merit', status: 'expired', educationLevel: 'high_school', percent: 25, notes: 'renew',
    });
  });
});

describe('fee rows', () => {
  it('shows rows without a level on every level and unknown levels as primary', () => {
    const rows = [{ _id: 'a' }, { _id: 'b', educationLevel: 'tertiary' }, { _id: 'c', educationLevel: 'nursery' }];
    expect(ofLevelOrNone(rows, 'primary').map((r) => r._id)).toEqual(['a', 'c']);
    expect(ofLevelOrNone(rows, 'tertiary').map((r) => r._id)).toEqual(['a', 'b']);
  });

  it.each([
    ['structures', 'TRANS', [{ name: 'Bus', feeType: 'transport' }, { name: 'Fees', feeType: 'odd' }], ['Bus']],
    ['invoices', 'ada l', [{ studentFirstName: 'Ada', studentLastName: 'Lovel', name: 'x' }, { studentFirstName: 'Adam', studentLastName: 'Smith', name: 'y' }], ['x']],
    ['invoices', ' inv-7 ', [{ invoiceNumber: 'INV-7', name: 'x' }, { invoiceNumber: 'INV-8', name: 'y' }], ['x']],
    ['debtors', '4b', [{ name: 'x', className: 'Form 4B' }, { name: 'y', className: 'Form 3' }], ['x']],
  ] as const)('search on %s for %j', (tab, needle, rows, names) => {
    expect(searched(rows as readonly Row[], tab, needle).map((r) => r.name)).toEqual(names);
  });
});
