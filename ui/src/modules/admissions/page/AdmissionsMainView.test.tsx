import { fireEvent, screen, waitFor, within } from '@testing-library/react';
import { installFakeBridge } from '../../../test/fakeBridge';
import { renderPage } from '../../../test/renderPage';
import { AdmissionsPage } from '../../../pages/admissions/AdmissionsPage';

const application = (status: string) => ({ _id: status, applicationNumber: `APP-${status}`, firstName: 'Tumi', lastName: status, status });

describe('AdmissionsPage', () => {
  afterEach(() => {
    delete (window as { webkit?: unknown }).webkit;
  });

  it('offers each status its actions, confirms a decision and enrols an accepted applicant', async () => {
    const { calls } = installFakeBridge({
      school_get_settings_cmd: () => ({ success: true, data: { enabledLevels: ['primary'], defaultLevel: 'primary' } }),
      admissions_get_cmd: () => ({ success: true, data: [application('pending'), application('accepted'), application('enrolled')] }),
      admissions_get_stats_cmd: () => ({ success: true, data: { total: 3, pending: 1, interview: 0, accepted: 1, waitlisted: 0, enrolled: 1, rejected: 0 } }),
      admissions_update_cmd: () => ({ success: true, data: application('accepted') }),
      admissions_enroll_cmd: () => ({ success: false, error: 'Application already enrolled' }),
    });
    renderPage(<AdmissionsPage />);
    await screen.findByText('APP-pending');
    expect(calls.find((c) => c.command === 'admissions_get_cmd')?.args).toEqual({ filters: { educationLevel: 'primary' } });
    expect(screen.queryByRole('button', { name: 'Edit Tumi enrolled' })).toBeNull();
    expect(screen.queryByRole('button', { name: 'Accept Tumi accepted' })).toBeNull();

    fireEvent.click(screen.getByRole('button', { name: 'Accept Tumi pending' }));
    fireEvent.click(within(await screen.findByRole('dialog')).getByRole('button', { name: 'Accept' }));
    await waitFor(() => expect(calls.find((c) => c.command === 'admissions_update_cmd')?.args).toEqual({ admissionId: 'pending', input: { status: 'accepted' } }));

    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
    fireEvent.click(await screen.findByRole('button', { name: 'Enrol Tumi accepted' }));
    fireEvent.click(within(await screen.findByRole('dialog')).getByRole('button', { name: 'Enrol' }));
    await screen.findByText('Application already enrolled');
  });
});
