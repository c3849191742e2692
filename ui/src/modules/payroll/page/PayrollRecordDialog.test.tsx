import { fireEvent, screen } from '@testing-library/react';
import { renderPage } from '../../../test/renderPage';
import { PayrollRecordDialog } from './PayrollRecordDialog';
import type { Row } from '../../../api/answers';

const members = [{ id: 'm1', name: 'Tendai Moyo', email: 't@oak.test' }];
const show = (record: Row | null) =>
  renderPage(<PayrollRecordDialog open record={record} members={members} saving={false} onClose={() => {}} onSave={async () => null} />);

describe('PayrollRecordDialog', () => {
  it('shows the Zimbabwe figures the saved record gets, read-only, and the net they leave', () => {
    show(null);
    fireEvent.change(screen.getByLabelText('Gross pay'), { target: { value: '1500' } });
    fireEvent.change(screen.getByLabelText('Tax'), { target: { value: '50' } });
    expect(screen.getByText('Net pay: $1,102.85')).toBeTruthy();
    expect(screen.getByText(/The Zimbabwe rules set these deductions; they cannot be typed\./)).toBeTruthy();
    const shown = ['Tax', 'Insurance', 'Retirement', 'Other'].map((label) => screen.getByLabelText(label) as HTMLInputElement);
    expect(shown.map((field) => field.readOnly)).toEqual([true, true, true, true]);
    // Tax is PAYE with the AIDS levy, insurance the employee's NSSA; together with the net they make the gross.
    const parts = shown.map((field) => Number(field.value));
    expect(parts.slice(2)).toEqual([0, 0]);
    expect(parts[0] + parts[1] + 1102.85).toBeCloseTo(1500, 2);
  });

  it('keeps the typed parts of a record in another currency', () => {
    show({ _id: 'r1', employeeId: 'm1', payPeriod: '2026-06', gross: 1000, currency: 'ZAR', deductions: { tax: 100, insurance: 0, retirement: 0, other: 0 } });
    expect(screen.getByText(/^Net pay: ZAR\s900\.00$/)).toBeTruthy();
    expect(screen.queryByText(/The Zimbabwe rules set/)).toBeNull();
    expect((screen.getByLabelText('Tax') as HTMLInputElement).readOnly).toBe(false);
  });
});
