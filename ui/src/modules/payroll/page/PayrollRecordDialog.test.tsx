import { fireEvent, screen } from '@testing-library/react';
import { renderPage } from '../../../test/renderPage';
import { PayrollRecordDialog } from './PayrollRecordDialog';

const members = [{ id: 'm1', name: 'Tendai Moyo', email: 't@oak.test' }];
const show = (record: Record<string, unknown> | null) =>
  renderPage(<PayrollRecordDialog open record={record} members={members} saving={false} onClose={() => {}} onSave={async () => null} />);

describe('PayrollRecordDialog', () => {
  it('previews the net the saved record gets and says the typed parts are replaced', () => {
    show(null);
    fireEvent.change(screen.getByLabelText('Gross pay'), { target: { value: '1500' } });
    fireEvent.change(screen.getByLabelText('Tax'), { target: { value: '50' } });
    expect(screen.getByText('Net pay: $1,102.85')).toBeTruthy();
    expect(screen.getByText(/These replace the Tax, Insurance, Retirement and Other figures typed above\./)).toBeTruthy();
  });

  it('keeps the typed parts of a record in another currency', () => {
    show({ _id: 'r1', employeeId: 'm1', payPeriod: '2026-06', gross: 1000, currency: 'ZAR', deductions: { tax: 100, insurance: 0, retirement: 0, other: 0 } });
    expect(screen.getByText(/^Net pay: ZAR\s900\.00$/)).toBeTruthy();
    expect(screen.queryByText(/These replace/)).toBeNull();
  });
});
