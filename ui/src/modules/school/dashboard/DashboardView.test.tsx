import { screen, waitFor } from '@testing-library/react';
import { renderPage } from '../../../test/renderPage';
import { MemoryRouter } from 'react-router';
import { installFakeBridge } from '../../../test/fakeBridge';
import { AuthProvider } from '../../auth/AuthProvider';
import { DashboardView } from './DashboardView';

const signedInAs = (firstName: string | undefined, publicMetadata: Record<string, unknown>) => ({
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

  it('shows the owner the figures, money in whole dollars and the quick links', async () => {
    const bridge = installFakeBridge({
      auth_get_current_user: () => signedInAs('Rudo', { role: 'owner', companyId: 'org1' }),
      school_get_dashboard_stats_cmd: () => ({ success: true, data: { totalStudents: 12, feesToday: 1234.5, enrollmentTrend: [] } }),
    });
    renderDashboard();
    await screen.findByText('$1,235');
    expect(screen.getByText('Welcome back, Rudo.')).toBeTruthy();
    expect(screen.getByText('12')).toBeTruthy();
    expect(screen.getByText('Student directory')).toBeTruthy();
    expect(screen.getByText('Jump to a module')).toBeTruthy();
    await waitFor(() =>
      expect(bridge.calls.find((c) => c.command === 'school_get_dashboard_stats_cmd')?.args).toEqual({ orgId: null }),
    );
  });
});
