import { fireEvent, screen, waitFor, within } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { installFakeBridge } from '../../../test/fakeBridge';
import { renderPage } from '../../../test/renderPage';
import { ModuleAccessProvider } from '../../access/ModuleAccess';
import type { AccessFields } from '../../access/accessRules';
import { PayrollView } from './PayrollView';

const renderPayroll = (seed: AccessFields = { companyId: 'org-1', allowedModules: ['finance'] }) =>
  renderPage(<ModuleAccessProvider seed={seed}><MemoryRouter><PayrollView /></MemoryRouter></ModuleAccessProvider>);

describe('PayrollView', () => {
  afterEach(() => delete window.webkit);

  it('shows a rand record in rand and counts it in the dollar totals at its own rate', async () => {
    installFakeBridge({
      payroll_get_records_for_current_org_cmd: () => ({
        success: true,
        data: [
          { _id: 'r1', employeeId: 'u1', payPeriod: '2026-05', gross: 1500, net: 1102.85, deductions: { tax: 365.65, insurance: 31.5 } },
          { _id: 'r2', employeeId: 'u2', payPeriod: '2026-05', currency: 'ZAR', exchangeRateToUsd: 0.05, gross: 9000, net: 8000, deductions: { tax: 1000 } },
        ],
      }),
      payroll_get_org_members_for_hr_cmd: () => ({ success: true, data: [{ id: 'u1', email: 'ann@oak.example', name: 'Ann Lee' }, { id: 'u2', email: 'ben@oak.example', name: 'Ben Dube' }] }),
    });
    renderPayroll();
    // 1,500 dollars and 9,000 rand at 0.05: 1,950 dollars gross, 1,502.85 net.
    const card = (label: string) => screen.getAllByText(label)[0].parentElement?.parentElement?.textContent;
    await waitFor(() => expect(card('Gross pay')).toContain('$1,950.00'));
    expect(card('Net pay')).toContain('$1,502.85');
    fireEvent.click(screen.getByRole('tab', { name: 'Records (2)' }));
    expect(await screen.findByText(/^ZAR\s9,000\.00$/)).toBeTruthy();
    expect(screen.getByText('$1,500.00')).toBeTruthy();
    fireEvent.click(screen.getByRole('tab', { name: 'By period' }));
    expect((await screen.findByRole('row', { name: /2026-05/ })).textContent).toMatch(/\$1,950\.00.*\$1,502\.85/);
  });

  it('shows "—" with the read\'s text for every figure when the records could not be read', async () => {
    installFakeBridge({
      payroll_get_records_for_current_org_cmd: () => ({ success: false, error: 'read payroll_records.json: not valid UTF-8' }),
      payroll_get_org_members_for_hr_cmd: () => ({ success: true, data: [] }),
    });
    renderPayroll();
    await screen.findByText('read payroll_records.json: not valid UTF-8');
    const card = (label: string) => screen.getAllByText(label)[0].parentElement?.parentElement?.textContent;
    for (const label of ['Records', 'Employees paid', 'Gross pay', 'Deductions', 'Net pay']) expect(card(label)).toContain('—');
    expect(screen.queryByText('$0.00')).toBeNull();
    expect(screen.queryByText('No payroll records yet.')).toBeNull();
  });

  it('deletes a record only once the question is answered yes', async () => {
    const { calls } = installFakeBridge({
      payroll_get_records_for_current_org_cmd: () => ({ success: true, data: [{ _id: 'r1', employeeId: 'u1', payPeriod: '2026-05', gross: 900, net: 800 }] }),
      payroll_get_org_members_for_hr_cmd: () => ({ success: true, data: [{ id: 'u1', email: 'ann@oak.example', name: 'Ann Lee' }] }),
      payroll_delete_record_cmd: () => ({ success: true, data: true }),
    });
    renderPayroll();
    fireEvent.click(await screen.findByRole('tab', { name: 'Records (1)' }));
    const deletes = () => calls.filter((c) => c.command === 'payroll_delete_record_cmd');

    fireEvent.click(await screen.findByRole('button', { name: 'Delete' }));
    const asked = await screen.findByRole('dialog');
    within(asked).getByText('Are you sure you want to delete this payroll record for Ann Lee? This action cannot be undone.');
    fireEvent.click(within(asked).getByRole('button', { name: 'Cancel' }));
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
    expect(deletes()).toHaveLength(0);

    fireEvent.click(screen.getByRole('button', { name: 'Delete' }));
    fireEvent.click(within(await screen.findByRole('dialog')).getByRole('button', { name: 'Delete' }));
    await waitFor(() => expect(deletes().map((c) => c.args)).toEqual([{ recordId: 'r1' }]));
  });

  it.each([
    ['a member granted the payroll page', { companyId: 'org-1', allowedModules: ['payroll'] }, true],
    ['a member of no school yet', { allowedModules: ['finance'] }, false],
    ['a member without the payroll key', { companyId: 'org-1', allowedModules: ['library'] }, false],
  ])('offers New record, Edit and Delete to %s only when a save can pass', async (_name, seed, offered) => {
    installFakeBridge({
      payroll_get_records_for_current_org_cmd: () => ({ success: true, data: [{ _id: 'r1', employeeId: 'u1', payPeriod: '2026-05', gross: 900, net: 800 }] }),
      payroll_get_org_members_for_hr_cmd: () => ({ success: true, data: [] }),
    });
    renderPayroll(seed);
    await screen.findByRole('button', { name: 'Refresh' });
    fireEvent.click(screen.getByRole('tab', { name: /^Records/ }));
    await waitFor(() => expect(screen.queryByRole('button', { name: 'New record' }) !== null).toBe(offered));
    expect(screen.queryByRole('button', { name: 'Delete' }) !== null).toBe(offered);
  });
});
