import { screen, within } from '@testing-library/react';
import { installFakeBridge } from '../../../test/fakeBridge';
import { renderPage } from '../../../test/renderPage';
import { CashierReport } from './CashierReport';


// A rand sale at its own rate, a dollar sale and a dollar refund: the till takes several currencies.
const transactions = [
  { _id: 't1', type: 'sale', amount: 1850, currency: 'ZAR', exchangeRateToUsd: 0.05, paymentType: 'Tuition', cashierId: 'c1' },
  { _id: 't2', type: 'sale', amount: 10, currency: 'USD', paymentType: 'Tuition', cashierId: 'c1' },
  { _id: 't3', type: 'refund', amount: 2.5, paymentType: 'Canteen', cashierId: 'c2' },
];

describe('CashierReport', () => {
  afterEach(() => delete window.webkit);

  it('adds the entries in the reporting currency and shows each in its own', async () => {
    installFakeBridge({ finance_get_cashier_transactions_filtered_cmd: () => ({ success: true, data: transactions }) });
    renderPage(<CashierReport orgId="org-1" range="all" period={null} />);
    await screen.findByText('ZAR 1,850.00');
    expect(within(screen.getByRole('group', { name: 'Net collected' })).getByText('$100.00')).toBeTruthy();
    expect(within(screen.getByRole('group', { name: 'Refunds' })).getByText('$2.50')).toBeTruthy();
    expect(screen.getByText('$102.50')).toBeTruthy();
    expect(screen.getByText('-$2.50', { selector: 'td' })).toBeTruthy();
  });
});
