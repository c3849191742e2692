import { screen, within } from '@testing-library/react';
import { installFakeBridge } from '../../../test/fakeBridge';
import { renderPage } from '../../../test/renderPage';
import { DashboardTab } from './DashboardTab';

const expenses = [{ _id: 'e1', category: 'Travel', amount: 80, status: 'pending', date: '2024-03-05T00:00:00.000Z' }];
const lists = {
  finance_get_invoices_by_org_cmd: () => ({ success: true, data: [] }),
  finance_get_expenses_by_org_cmd: () => ({ success: true, data: expenses }),
  finance_get_finance_monthly_trends_cmd: () => ({ success: true, data: [] }),
};

describe('DashboardTab', () => {
  afterEach(() => {
    delete window.webkit;
  });

  it('shows the text of a failed read in place, once, and still shows the parts that did read', async () => {
    installFakeBridge({ ...lists, finance_get_financial_summary_cmd: () => ({ success: false, error: 'The store is locked by another window' }) });
    renderPage(<DashboardTab orgId="org-1" />);
    expect((await screen.findAllByText('The store is locked by another window')).length).toBeGreaterThan(0);
    expect(await screen.findByText('Travel')).toBeTruthy();
    // The summary's figures read "—", never a school of zeros.
    for (const label of ['Total Revenue', 'Total Expenses', 'Net Income', 'Accounts Receivable', 'Accounts Payable', 'Profit Margin', 'Overdue Invoices']) {
      expect(within(screen.getByRole('group', { name: label })).getByText('—')).toBeTruthy();
    }
    expect(within(screen.getByRole('group', { name: 'Pending Expenses' })).getByText('1')).toBeTruthy();
    expect(screen.queryByText('$0.00')).toBeNull();
    expect(screen.queryByText('unknown')).toBeNull();
    // Said once, in place: the tab's own read raises no notice as well.
    expect(screen.getAllByText('The store is locked by another window')).toHaveLength(1);
  });

  it('says over the trend chart that its read failed, never that there is no data', async () => {
    installFakeBridge({
      ...lists,
      finance_get_financial_summary_cmd: () => ({ success: true, data: {} }),
      finance_get_finance_monthly_trends_cmd: () => ({ success: false, error: 'decrypt failed (cashier_transactions.json)' }),
    });
    renderPage(<DashboardTab orgId="org-1" />);
    expect(await screen.findByText('— decrypt failed (cashier_transactions.json)')).toBeTruthy();
    expect(screen.queryByText('No data to display')).toBeNull();
  });
});
