import { screen } from '@testing-library/react';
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

  it('shows the text of a failed read and still shows the parts that did read', async () => {
    installFakeBridge({ ...lists, finance_get_financial_summary_cmd: () => ({ success: false, error: 'The store is locked by another window' }) });
    renderPage(<DashboardTab orgId="org-1" />);
    expect(await screen.findByText('The store is locked by another window')).toBeTruthy();
    expect(await screen.findByText('Travel')).toBeTruthy();
  });
});
