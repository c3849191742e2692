import { fireEvent, screen, waitFor, within } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { installFakeBridge } from '../../../test/fakeBridge';
import { renderPage } from '../../../test/renderPage';
import { HrPage } from '../../../pages/hr/HrPage';
import type { Row } from '../../../api/answers';

const members = [{ id: 'u1', email: 'ann@oak.example', name: 'Ann Lee', role: 'teacher' }];
const pending = { _id: 'l1', employeeId: 'u1', leaveType: 'Sick', status: 'Pending', startDate: '2026-03-02T00:00:00.000Z', endDate: '2026-03-03T00:00:00.000Z', days: 2 };

describe('HrPage', () => {
  afterEach(() => {
    delete (window as { webkit?: unknown }).webkit;
  });

  it('approves a pending request and submits a new one with the counted days and the default reason', async () => {
    const { calls } = installFakeBridge({
      payroll_get_org_members_for_hr_cmd: () => ({ success: true, data: members }),
      payroll_get_leave_requests_for_current_org_cmd: () => ({ success: true, data: [pending] }),
      payroll_get_records_for_current_org_cmd: () => ({ success: true, data: [] }),
      payroll_update_leave_request_cmd: () => ({ success: true, data: { ...pending, status: 'Approved' } }),
      payroll_create_leave_request_cmd: () => ({ success: true, data: { _id: 'l2' } }),
    });
    renderPage(<MemoryRouter><HrPage /></MemoryRouter>);
    fireEvent.click(await screen.findByRole('tab', { name: 'Leave (1)' }));
    fireEvent.click(await screen.findByRole('button', { name: 'Approve' }));
    await waitFor(() => expect(calls.find((c) => c.command === 'payroll_update_leave_request_cmd')?.args).toEqual({ requestId: 'l1', data: { status: 'Approved' } }));
    await screen.findByText('Leave approved');

    fireEvent.click(screen.getByRole('button', { name: 'Request leave' }));
    const dialog = await screen.findByRole('dialog');
    fireEvent.click(within(dialog).getByRole('button', { name: 'Submit' }));
    await within(dialog).findByText('Employee and dates are required');
    fireEvent.mouseDown(within(dialog).getByRole('combobox', { name: /Employee/ }));
    fireEvent.click(await screen.findByRole('option', { name: 'Ann Lee' }));
    fireEvent.change(within(dialog).getByLabelText('Start'), { target: { value: '2026-03-02' } });
    fireEvent.change(within(dialog).getByLabelText('End'), { target: { value: '2026-03-05' } });
    fireEvent.click(within(dialog).getByRole('button', { name: 'Submit' }));
    await waitFor(() => expect(calls.some((c) => c.command === 'payroll_create_leave_request_cmd')).toBe(true));
    const sent = calls.find((c) => c.command === 'payroll_create_leave_request_cmd')?.args as { data: Row };
    expect(sent.data).toMatchObject({ employeeId: 'u1', leaveType: 'Annual', status: 'Pending', days: 4, reason: 'Leave request' });
    await screen.findByText('Leave request submitted');
  });
  it('shows the text of a rejected leave decision', async () => {
    installFakeBridge({
      payroll_get_org_members_for_hr_cmd: () => ({ success: true, data: members }),
      payroll_get_leave_requests_for_current_org_cmd: () => ({ success: true, data: [pending] }),
      payroll_get_records_for_current_org_cmd: () => ({ success: true, data: [] }),
      payroll_update_leave_request_cmd: () => {
        throw new Error('Access denied: you are not assigned the hr module');
      },
    });
    renderPage(<MemoryRouter><HrPage /></MemoryRouter>);
    fireEvent.click(await screen.findByRole('tab', { name: 'Leave (1)' }));
    fireEvent.click(await screen.findByRole('button', { name: 'Approve' }));
    await screen.findByText('Access denied: you are not assigned the hr module');
  });
});
