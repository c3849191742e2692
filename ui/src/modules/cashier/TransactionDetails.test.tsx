import { screen, within } from '@testing-library/react';
import { installFakeBridge } from '../../test/fakeBridge';
import { renderPage } from '../../test/renderPage';
import { CurrencyProvider } from '../currencies/CurrencyProvider';
import { TransactionDetails } from './TransactionDetails';

describe('TransactionDetails', () => {
  afterEach(() => delete window.webkit);

  it('labels the term figures and the credit in the school\'s currency, the amount in the payment\'s', async () => {
    installFakeBridge({
      finance_get_finance_settings_cmd: () => ({ success: true, data: { defaultCurrency: 'USD', reportingCurrency: 'USD' } }),
      currencies_get_usd_exchange_rates_cmd: () => ({ success: true, data: { rates: { USD: 1, ZAR: 18.5 }, lastUpdated: null } }),
      currencies_get_all_currencies_cmd: () => ({ success: true, data: [{ _id: 'a', code: 'USD' }, { _id: 'b', code: 'ZAR' }] }),
    });
    const rand = {
      _id: 't1', type: 'sale', amount: 1800, currency: 'ZAR', schoolCurrency: 'USD', amountInSchoolCurrency: 97.3, isSchoolPayment: true,
      studentName: 'Ada Moyo', schoolTermLabel: 'Term 1', termFeesTotal: 570, termFeesPaid: 397.3, termFeesRemaining: 172.7, feeCredit: 12.5,
      createdAt: '2026-03-01T10:00:00.000Z',
    };
    renderPage(
      <CurrencyProvider companyId="org-1">
        <TransactionDetails details={rand} onClose={() => {}} onReceipt={() => {}} />
      </CurrencyProvider>,
    );
    const row = (label: string) => screen.getByText(label).parentElement as HTMLElement;
    await within(row('Term fees')).findByText('$570.00');
    within(row('Paid this term')).getByText('$397.30');
    within(row('Remaining')).getByText('$172.70');
    within(row('Kept as credit')).getByText('$12.50');
    screen.getByText(/^\+ZAR/);
  });

  it('shows what a leaver owed before a payment and the arrears it left, with no term fee', async () => {
    installFakeBridge({ finance_get_finance_settings_cmd: () => ({ success: true, data: { defaultCurrency: 'USD', reportingCurrency: 'USD' } }) });
    const leaver = { _id: 't2', type: 'sale', amount: 400, currency: 'USD', isSchoolPayment: true, termFeesTotal: 0, termFeesPaid: 0, termFeesRemaining: 600, feeOwedBefore: 1000, termArrears: 600 };
    renderPage(<CurrencyProvider companyId="org-1"><TransactionDetails details={leaver} onClose={() => {}} onReceipt={() => {}} /></CurrencyProvider>);
    const row = (label: string) => screen.getByText(label).parentElement as HTMLElement;
    await within(row('Owed before')).findByText('$1,000.00');
    within(row('Remaining')).getByText('$600.00');
    within(row('Of it arrears')).getByText('$600.00');
    expect(screen.queryByText('Term fees')).toBeNull();
  });
});
