import { screen, waitFor, within } from '@testing-library/react';
import { renderPage } from '../../test/renderPage';
import { MemoryRouter } from 'react-router';
import { installFakeBridge } from '../../test/fakeBridge';
import { AuthProvider } from '../auth/AuthProvider';
import { DashboardView } from './DashboardView';
import type { Row } from '../../api/answers';

const signedInAs = (firstName: string | undefined, publicMetadata: Row) => ({
  user: { id: 'u1', email: 'u@oak.test', createdAt: 1 },
  sessionUser: { id: 'u1', firstName, fullName: firstName ?? '', emailAddresses: [{ emailAddress: 'u@oak.test' }], publicMetadata },
});

const renderDashboard = () =>
  renderPage(
    <MemoryRouter>
      <AuthProvider>
        <DashboardView />
      </AuthProvider>
    </MemoryRouter>,
  );

describe('DashboardView', () => {
  afterEach(() => delete window.webkit);

  it('shows a user without modules only the greeting and the notice, and asks for no figures', async () => {
    const bridge = installFakeBridge({
      auth_get_current_user: () => signedInAs(undefined, { role: 'user', allowedModules: [], companyId: 'org1' }),
      school_get_dashboard_stats_cmd: () => ({ success: true, data: {} }),
    });
    renderDashboard();
    await screen.findByText('No modules assigned');
    expect(screen.getByText('Welcome back.')).toBeTruthy();
    expect(screen.queryByText('Student directory')).toBeNull();
    expect(screen.queryByText('Jump to a module')).toBeNull();
    expect(bridge.calls.some((c) => c.command === 'school_get_dashboard_stats_cmd')).toBe(false);
  });

  it('shows the owner the figures, money with its cents, the areas\' own figures and the quick links', async () => {
    const bridge = installFakeBridge({
      auth_get_current_user: () => signedInAs('Rudo', { role: 'owner', companyId: 'org1' }),
      school_get_dashboard_stats_cmd: () => ({ success: true, data: { totalStudents: 12, feesToday: 1234.5, enrollmentTrend: [] } }),
      exams_get_stats_cmd: () => ({ success: true, data: { upcoming: 3 } }),
      library_get_stats_cmd: () => ({ success: true, data: { activeLoans: 7 } }),
      hostel_get_stats_cmd: () => ({ success: true, data: { occupancyPct: 42 } }),
      transport_get_stats_cmd: () => ({ success: true, data: { students: 5 } }),
    });
    renderDashboard();
    await screen.findByText('$1,234.50');
    for (const [label, value] of [['Upcoming exams', '3'], ['Library loans', '7'], ['Hostel occupancy', '42%'], ['Transport status', '5']]) {
      const card = screen.getByText(label).closest('.MuiCard-root') as HTMLElement;
      await within(card).findByText(value);
    }
    expect(screen.getByText('Welcome back, Rudo.')).toBeTruthy();
    expect(screen.getByText('12')).toBeTruthy();
    expect(screen.getByText('Student directory')).toBeTruthy();
    expect(screen.getByText('Jump to a module')).toBeTruthy();
    await waitFor(() =>
      expect(bridge.calls.find((c) => c.command === 'school_get_dashboard_stats_cmd')?.args).toEqual({ orgId: null }),
    );
  });

  it('says the school\'s figures could not be read instead of showing a school of zeros', async () => {
    installFakeBridge({
      auth_get_current_user: () => signedInAs('Tendai', { role: 'user', allowedModules: ['library'], companyId: 'org1' }),
      school_get_dashboard_stats_cmd: () => ({ success: false, error: 'The students file could not be read: decrypt failed' }),
      library_get_stats_cmd: () => ({ success: true, data: { activeLoans: 7 } }),
    });
    renderDashboard();
    expect((await screen.findByRole('alert')).textContent).toBe("The school's figures could not be read: The students file could not be read: decrypt failed");
    await screen.findByText('Library loans');
    for (const hidden of ['Total students', 'Classes / programmes', 'Teachers / lecturers', 'Enrollment trend']) expect(screen.queryByText(hidden)).toBeNull();
  });

  it('shows "—" with the read\'s text for each area whose figures could not be read', async () => {
    installFakeBridge({
      auth_get_current_user: () => signedInAs('Rudo', { role: 'owner', companyId: 'org1' }),
      school_get_dashboard_stats_cmd: () => ({ success: true, data: { totalStudents: 12, enrollmentTrend: [] } }),
      exams_get_stats_cmd: () => ({ success: false, error: 'read school_exams.json: not valid UTF-8' }),
      library_get_stats_cmd: () => ({ success: true, data: { activeLoans: 7 } }),
      hostel_get_stats_cmd: () => ({ success: false, error: 'read school_hostel_rooms.json: not valid UTF-8' }),
      transport_get_stats_cmd: () => ({ success: true, data: { students: 5 } }),
    });
    renderDashboard();
    await screen.findByText('Upcoming exams could not be read: read school_exams.json: not valid UTF-8');
    await screen.findByText('Hostel occupancy could not be read: read school_hostel_rooms.json: not valid UTF-8');
    for (const [label, value] of [['Upcoming exams', '—'], ['Hostel occupancy', '—'], ['Library loans', '7'], ['Transport status', '5']]) {
      const card = screen.getByText(label).closest('.MuiCard-root') as HTMLElement;
      await within(card).findByText(value);
    }
  });

  it('shows a librarian the library\'s own figure and no fee, exam, hostel or transport card', async () => {
    const bridge = installFakeBridge({
      auth_get_current_user: () => signedInAs('Tendai', { role: 'user', allowedModules: ['library'], companyId: 'org1' }),
      school_get_dashboard_stats_cmd: () => ({ success: true, data: { totalStudents: 12, feesToday: 99 } }),
      library_get_stats_cmd: () => ({ success: true, data: { activeLoans: 2 } }),
    });
    renderDashboard();
    const card = (await screen.findByText('Library loans')).closest('.MuiCard-root') as HTMLElement;
    await within(card).findByText('2');
    for (const hidden of ['Fees collected today', 'Fee revenue trend', 'Upcoming exams', 'Hostel occupancy', 'Transport status']) {
      expect(screen.queryByText(hidden)).toBeNull();
    }
    expect(bridge.calls.map((c) => c.command).filter((c) => c.endsWith('_get_stats_cmd'))).toEqual(['library_get_stats_cmd']);
  });

  it('tells a member waiting for approval what they wait for and asks for nothing that fails', async () => {
    const bridge = installFakeBridge({
      auth_get_current_user: () => signedInAs('Ann', { role: 'pending', pendingCompanyName: 'Hill View', allowedModules: ['dashboard'] }),
    });
    renderDashboard();
    await screen.findByText("Your request to join Hill View is waiting for the owner's approval");
    expect(screen.queryByText('No company linked to this account')).toBeNull();
    expect(bridge.calls.map((c) => c.command)).not.toContain('school_get_dashboard_stats_cmd');
  });
});
