import { screen, waitFor } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { installFakeBridge } from '../../test/fakeBridge';
import { renderPage } from '../../test/renderPage';
import { AuthProvider } from '../auth/AuthProvider';
import { WorkspaceLayout } from './WorkspaceLayout';
import type { Row } from '../../api/answers';

const signedInAs = (publicMetadata: Row) => ({
  user: { id: 'u1', email: 'ann@oak.test', createdAt: 1 },
  sessionUser: { id: 'u1', firstName: 'Ann', fullName: 'Ann', emailAddresses: [{ emailAddress: 'ann@oak.test' }], publicMetadata },
});
const noCompany = () => ({ success: false, error: 'No company linked to this account' });
const currencyReads = ['currencies_get_usd_exchange_rates_cmd', 'currencies_get_all_currencies_cmd', 'finance_get_finance_settings_cmd'];

function renderWorkspace(publicMetadata: Row) {
  const bridge = installFakeBridge({
    auth_get_current_user: () => signedInAs(publicMetadata),
    ...Object.fromEntries(currencyReads.map((command) => [command, noCompany])),
  });
  renderPage(
    <MemoryRouter initialEntries={['/dashboard']}>
      <AuthProvider><WorkspaceLayout><p>The page</p></WorkspaceLayout></AuthProvider>
    </MemoryRouter>,
  );
  return bridge;
}

describe('WorkspaceLayout', () => {
  afterEach(() => delete window.webkit);

  it('reads none of the school\'s settings for a member still waiting to join, so no alert shows', async () => {
    const { calls } = renderWorkspace({ role: 'pending', companyId: 'org-asked', pendingCompanyName: 'Hill View' });
    await screen.findByText('The page');
    await waitFor(() => expect(calls.some((call) => call.command === 'auth_get_current_user')).toBe(true));
    const schoolReads = [...currencyReads, 'org_get_cmd', 'developer_get_settings_cmd'];
    expect(calls.filter((call) => schoolReads.includes(call.command))).toEqual([]);
    expect(screen.queryByText(/exchange rates could not be read|currency list could not be read/)).toBeNull();
  });

  it('reads the school currency for a member, and says when it fails', async () => {
    renderWorkspace({ role: 'owner', companyId: 'org-1' });
    await screen.findByText(/The exchange rates could not be read: No company linked to this account/);
  });
});
