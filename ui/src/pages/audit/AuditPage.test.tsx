import { fireEvent, screen } from '@testing-library/react';
import { installFakeBridge } from '../../test/fakeBridge';
import { renderPage } from '../../test/renderPage';
import { AuthProvider } from '../../modules/auth/AuthProvider';
import { CurrencyProvider } from '../../modules/currencies/CurrencyProvider';
import { AuditPage } from './AuditPage';


const owner = {
  user: { id: 'u1', email: 'u@oak.test', createdAt: 1 },
  sessionUser: { id: 'u1', fullName: 'Rudo', emailAddresses: [{ emailAddress: 'u@oak.test' }], publicMetadata: { role: 'owner', companyId: 'org1' } },
};

describe('AuditPage', () => {
  afterEach(() => delete window.webkit);

  it('converts the loaded payroll at rates that arrive later without reading the sources again', async () => {
    let sendRates: () => void = () => {};
    const ratesSent = new Promise<void>((resolve) => (sendRates = resolve));
    const bridge = installFakeBridge({
      auth_get_current_user: () => owner,
      users_get_members_cmd: () => ({ success: true, data: [] }),
      audit_get_audit_logs_by_org_cmd: () => ({ success: true, data: [] }),
      finance_get_financial_summary_cmd: () => ({ success: true, data: { overdueInvoices: 0 } }),
      finance_get_expenses_by_org_cmd: () => ({ success: true, data: [] }),
      finance_get_cashier_transactions_filtered_cmd: () => ({ success: true, data: [] }),
      payroll_get_records_by_org_cmd: () => ({
        success: true,
        data: [{ _id: 'p1', payPeriod: '2026-11', net: 185, deductions: { tax: 37 }, currency: 'ZAR' }],
      }),
      finance_get_finance_settings_cmd: () => ({ success: true, data: { defaultCurrency: 'USD', reportingCurrency: 'USD' } }),
      currencies_get_all_currencies_cmd: () => ({ success: true, data: [] }),
      currencies_get_usd_exchange_rates_cmd: async () => {
        await ratesSent;
        return { success: true, data: { rates: { USD: 1, ZAR: 18.5 }, lastUpdated: null } };
      },
    });
    renderPage(
      <AuthProvider>
        <CurrencyProvider companyId="org1">
          <AuditPage />
        </CurrencyProvider>
      </AuthProvider>,
    );
    fireEvent.click(await screen.findByRole('tab', { name: /Payroll filings/ }));
    // Before the rates arrive the rand figures count as stored.
    await screen.findByText('$185.00');
    const callsBefore = bridge.calls.length;

    sendRates();
    await screen.findByText('$10.00');
    expect(screen.getByText('$2.00')).toBeTruthy();
    // The page rebuilt its figures from what it had: no source was asked again.
    await new Promise((resolve) => setTimeout(resolve, 20));
    expect(bridge.calls.slice(callsBefore).map((call) => call.command)).toEqual([]);
  });
});
