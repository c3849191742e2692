import { screen } from '@testing-library/react';
import { installFakeBridge } from '../../../test/fakeBridge';
import { renderPage } from '../../../test/renderPage';
import { DashboardTab } from './DashboardTab';

// The summary command is left out of the build in one case below.
const missing = new Set<string>();
vi.mock('../../../api/builtCommands', () => ({ isBuiltCommand: (command: string) => !missing.has(command) }));

const expenses = [{ _id: 'e1', category: 'Travel', amount: 80, status: 'pending', date: '2024-03-05T00:00:00.000Z' }];
const lists = {
  finance_get_invoices_by_org_cmd: () => ({ success: true, data: [] }),
  finance_get_expenses_by_org_cmd: () => ({ success: true, data: expenses }),
  finance_get_finance_monthly_trends_cmd: () => ({ success: true, data: [] }),
};

describe('DashboardTab', () => {
  afterEach(() => {
    delete window.webkit;
    missing.clear();
  });

  it('shows the text of a failed read and still shows the parts that did read', async () => {
    installFakeBridge({ ...lists, finance_get_financial_summary_cmd: () => ({ success: false, error: 'The store is locked by another window' }) });
    renderPage(<DashboardTab orgId="org-1" />);
    expect(await screen.findByText('The store is locked by another window')).toBeTruthy();
    expect(await screen.findByText('Travel')).toBeTruthy();
  });

  it('takes a command this build does not answer for an empty part, not a failure', async () => {
    missing.add('finance_get_financial_summary_cmd');
    installFakeBridge(lists);
    renderPage(<DashboardTab orgId="org-1" />);
    expect(await screen.findByText('Travel')).toBeTruthy();
    expect(screen.queryByRole('alert')).toBeNull();
  });
});
