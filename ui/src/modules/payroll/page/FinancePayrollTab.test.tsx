import { fireEvent, screen, waitFor, within } from '@testing-library/react';
import { installFakeBridge } from '../../../test/fakeBridge';
import { renderPage } from '../../../test/renderPage';
import { FinancePayrollTab } from './FinancePayrollTab';
import type { Row } from '../../../api/answers';

describe('FinancePayrollTab', () => {
  afterEach(() => {
    delete (window as { webkit?: unknown }).webkit;
  });

  it('sends the Zimbabwe figures it computed, and keeps a record of another currency out of them', async () => {
    const rand = { _id: 'r1', employeeId: 'u1', payPeriod: '2026-05', currency: 'ZAR', gross: 9000, net: 8000 };
    const { calls } = installFakeBridge({
      payroll_get_records_for_current_org_cmd: () => ({ success: true, data: [rand] }),
      payroll_get_org_members_for_hr_cmd: () => ({ success: true, data: [{ id: 'u1', email: 'ann@oak.example', name: 'Ann Lee' }] }),
      payroll_create_record_cmd: () => ({ success: true, data: { _id: 'r2' } }),
      payroll_update_record_cmd: () => ({ success: true, data: rand }),
    });
    renderPage(<FinancePayrollTab />);
    fireEvent.click(await screen.findByRole('button', { name: 'New Payroll Record' }));
    const dialog = await screen.findByRole('dialog');
    fireEvent.mouseDown(within(dialog).getByRole('combobox', { name: /Employee/ }));
    fireEvent.click(await screen.findByRole('option', { name: 'Ann Lee' }));
    fireEvent.change(within(dialog).getByLabelText('Pay Period'), { target: { value: '2026-06' } });
    fireEvent.change(within(dialog).getByLabelText('Gross Pay (USD monthly)'), { target: { value: '1500' } });
    await within(dialog).findByText('Calculated Net Pay: $1,102.85');
    fireEvent.click(within(dialog).getByRole('button', { name: 'Create Record' }));
    await waitFor(() => expect(calls.some((c) => c.command === 'payroll_create_record_cmd')).toBe(true));
    const created = calls.find((c) => c.command === 'payroll_create_record_cmd')?.args as { data: Row };
    expect(created.data).toMatchObject({ employeeId: 'u1', employeeName: 'Ann Lee', payPeriod: '2026-06', currency: 'USD', zwPaye: 355, zwAidsLevy: 10.65, employerCost: 1531.5, net: 1102.85, netPay: 1102.85, deductions: { tax: 365.65, insurance: 31.5 } });

    fireEvent.click(await screen.findByRole('button', { name: 'Edit' }));
    const edit = await screen.findByRole('dialog', { name: 'Edit Payroll Record' });
    // The rand record is shown in its own currency, with no Zimbabwe figures.
    expect(within(edit).getByLabelText('Gross Pay (ZAR monthly)')).toBeTruthy();
    expect(within(edit).queryByText(/Calculated Net Pay|Zimbabwe deductions/)).toBeNull();
    fireEvent.click(within(edit).getByRole('button', { name: 'Update Record' }));
    await waitFor(() => expect(calls.find((c) => c.command === 'payroll_update_record_cmd')?.args).toEqual({ recordId: 'r1', data: { employeeId: 'u1', payPeriod: '2026-05', gross: 9000 } }));
  });

  it.each([
    ['a refused call', () => ({ success: false, error: 'Payroll for 2026-05 is closed' })],
    ['a rejected call', () => { throw new Error('Payroll for 2026-05 is closed'); }],
  ])('shows the text of %s to delete a record', async (_, answer) => {
    installFakeBridge({
      payroll_get_records_for_current_org_cmd: () => ({ success: true, data: [{ _id: 'r1', employeeId: 'u1', payPeriod: '2026-05', gross: 900, net: 800 }] }),
      payroll_get_org_members_for_hr_cmd: () => ({ success: true, data: [] }),
      payroll_delete_record_cmd: answer,
    });
    renderPage(<FinancePayrollTab />);
    fireEvent.click(await screen.findByRole('button', { name: 'Delete' }));
    fireEvent.click(within(await screen.findByRole('dialog')).getByRole('button', { name: 'Delete' }));
    await screen.findByText('Payroll for 2026-05 is closed');
  });
});
