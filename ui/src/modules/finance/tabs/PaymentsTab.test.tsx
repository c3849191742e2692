import { screen } from '@testing-library/react';
import { installFakeBridge } from '../../../test/fakeBridge';
import { renderPage } from '../../../test/renderPage';
import { PaymentsTab } from './PaymentsTab';


// A till payment in rand at its own rate, beside dollar payments.
const payments = [
  { _id: 'p1', amount: 1850, currency: 'ZAR', exchangeRateToUsd: 0.05, status: 'completed', method: 'cash' },
  { _id: 'p2', amount: 50, status: 'completed', method: 'cash' },
  { _id: 'p3', amount: 10, currency: 'USD', status: 'pending', method: 'cash' },
];

describe('PaymentsTab', () => {
  afterEach(() => delete window.webkit);

  it('adds payments in the reporting currency and shows each in its own', async () => {
    installFakeBridge({
      finance_get_payments_by_org_cmd: () => ({ success: true, data: payments }),
      finance_get_invoices_by_org_cmd: () => ({ success: true, data: [] }),
    });
    renderPage(<PaymentsTab orgId="org-1" />);
    await screen.findByText('ZAR 1,850.00');
    expect(screen.getByRole('group', { name: 'Completed' }).textContent).toContain('$142.50');
    expect(screen.getByRole('group', { name: 'Pending' }).textContent).toContain('$10.00');
  });
});
