import { fireEvent, screen, waitFor, within } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { installFakeBridge } from '../../../test/fakeBridge';
import { renderPage } from '../../../test/renderPage';
import { ModuleAccessProvider } from '../../access/ModuleAccess';
import { PayrollView } from './PayrollView';

describe('PayrollView', () => {
  afterEach(() => delete window.webkit);

  it('deletes a record only once the question is answered yes', async () => {
    const { calls } = installFakeBridge({
      payroll_get_records_for_current_org_cmd: () => ({ success: true, data: [{ _id: 'r1', employeeId: 'u1', payPeriod: '2026-05', gross: 900, net: 800 }] }),
      payroll_get_org_members_for_hr_cmd: () => ({ success: true, data: [{ id: 'u1', email: 'ann@oak.example', name: 'Ann Lee' }] }),
      payroll_delete_record_cmd: () => ({ success: true, data: true }),
    });
    renderPage(<ModuleAccessProvider seed={{ companyId: 'org-1' }}><MemoryRouter><PayrollView /></MemoryRouter></ModuleAccessProvider>);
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
});
