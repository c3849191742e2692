import { fireEvent, screen, waitFor, within } from '@testing-library/react';
import { installFakeBridge, type FakeHandler } from '../../../test/fakeBridge';
import { renderPage } from '../../../test/renderPage';
import { CurrencyProvider } from '../../currencies/CurrencyProvider';
import { FinanceWorkspace } from './FinanceWorkspace';

// The generated table lists only what the native side has built; these views
// are tested against the fake bridge whatever it lists.

const summary = {
  invoiceRevenue: 600, posRevenue: 0, cashierRevenue: 400, cashierTransactions: 2, posOrders: 0, totalRevenue: 1000, totalExpenses: 1250,
  netIncome: -250, accountsReceivable: 300, accountsPayable: 0, overdueInvoices: 1, pendingExpenses: 1, reportingCurrency: 'USD',
  period: { start: '2024-03-01T00:00:00.000Z', end: '2024-03-31T23:59:59.000Z' },
};

function fakeFinance(extra: Record<string, FakeHandler> = {}) {
  return installFakeBridge({
    finance_get_financial_summary_cmd: () => ({ success: true, data: summary }),
    finance_get_finance_monthly_trends_cmd: () => ({ success: true, data: [{ month: 'Mar 24', revenue: 1000, expenses: 1250 }] }),
    finance_get_invoices_by_org_cmd: () => ({ success: true, data: [{ _id: 'i1', customerName: 'Hill View PTA', status: 'sent', total: 300 }] }),
    finance_get_expenses_by_org_cmd: () => ({ success: true, data: [{ _id: 'e1', category: 'Travel', amount: 1250, status: 'pending' }] }),
    accounting_get_statements_cmd: () => ({ success: true, data: { incomeStatement: { netIncome: -250 } } }),
    accounting_get_ops_ledger_net_cmd: () => ({ success: true, data: { opsNet: -250, glNet: -250 } }),
    finance_get_cashier_transactions_filtered_cmd: () => ({ success: true, data: [] }),
    school_get_students_with_balances_cmd: () => ({ success: true, data: [] }),
    school_get_dashboard_stats_cmd: () => ({ success: true, data: {} }),
    fees_get_stats_cmd: () => ({ success: true, data: { outstanding: 0 } }),
    ...extra,
  });
}

const figureOf = (label: string) => screen.getByRole('group', { name: label });

describe('FinanceWorkspace', () => {
  afterEach(() => delete window.webkit);

  it('asks for the period and the one before it, and shows the month, the band and the dashboard figures', async () => {
    const { calls } = fakeFinance();
    renderPage(<FinanceWorkspace orgId="org-1" />);
    await screen.findByText('In sync');
    expect(screen.getByText('Net income').parentElement?.parentElement?.textContent).toContain('-$250.00');

    await waitFor(() => expect(within(figureOf('Total Expenses')).getByText('$1,250.00')).toBeTruthy());
    expect(within(figureOf('Total Revenue')).getByText('$600.00 invoices · $400.00 cashier')).toBeTruthy();
    // The health score: 100 − 20 (deficit) − 1/300 × 20 rounds to 80.
    expect(screen.getByText('EXCELLENT')).toBeTruthy();
    expect(screen.getByText('Hill View PTA')).toBeTruthy();

    const summaries = calls.filter((c) => c.command === 'finance_get_financial_summary_cmd').map((c) => c.args.input as Record<string, string>);
    const now = new Date();
    const monthStart = new Date(now.getFullYear(), now.getMonth(), 1);
    const current = summaries.find((input) => input.startDate === monthStart.toISOString());
    expect(current?.orgId).toBe('org-1');
    // The prior period ends 1 ms before the month starts.
    expect(summaries.some((input) => input.endDate === new Date(monthStart.getTime() - 1).toISOString())).toBe(true);
    expect(calls.find((c) => c.command === 'finance_get_finance_monthly_trends_cmd')?.args).toEqual({ input: { orgId: 'org-1', months: 6 } });
  });

  it('reloads the ledger views as well as the band on Refresh', async () => {
    const { calls } = fakeFinance();
    renderPage(<FinanceWorkspace orgId="org-1" />);
    fireEvent.click(screen.getByRole('button', { name: 'General ledger' }));
    await screen.findByText('In sync');
    const asked = (command: string) => calls.filter((c) => c.command === command).length;
    const before = [asked('accounting_get_journal_entries_cmd'), asked('finance_get_financial_summary_cmd')];
    fireEvent.click(screen.getByRole('button', { name: 'Refresh' }));
    await waitFor(() => expect(asked('accounting_get_journal_entries_cmd')).toBe(before[0] + 1));
    expect(asked('finance_get_financial_summary_cmd')).toBeGreaterThan(before[1]);
  });

  it('never shows the band in sync while records no usable rate converts stay out of the ledger', async () => {
    const band = { opsNet: -250, glNet: -250, notPosted: 2 };
    fakeFinance({ accounting_get_ops_ledger_net_cmd: () => ({ success: true, data: band }) });
    renderPage(<FinanceWorkspace orgId="org-1" />);
    await screen.findByText('2 not posted: no usable exchange rate');
    expect(screen.queryByText('In sync')).toBeNull();
  });

  it('keeps no figures of a band it could no longer read', async () => {
    let readable = true;
    fakeFinance({
      accounting_get_ops_ledger_net_cmd: () => (readable
        ? { success: true, data: { opsNet: -250, glNet: -250 } }
        : { success: false, error: 'decrypt failed (starlingoak:expenses.ledger.json): authentication failed' }),
    });
    renderPage(<FinanceWorkspace orgId="org-1" />);
    await screen.findByText('In sync');
    readable = false;
    fireEvent.click(screen.getByRole('button', { name: 'Refresh' }));
    await waitFor(() => expect(screen.queryByText('In sync')).toBeNull());
    expect(screen.getByLabelText('Ops ↔ GL').textContent).toContain('Ops net —');
  });

  it('shows "—" with the read\'s text for the month\'s figures and the term\'s fees that could not be read', async () => {
    fakeFinance({
      finance_get_financial_summary_cmd: () => ({ success: false, error: 'read finance_invoices.json: not valid UTF-8' }),
      finance_get_cashier_transactions_filtered_cmd: () => ({ success: false, error: 'read cashier_transactions.json: not valid UTF-8' }),
    });
    renderPage(<FinanceWorkspace orgId="org-1" />);
    const card = (label: string) => screen.getAllByText(label)[0].parentElement?.parentElement?.textContent;
    await waitFor(() => expect(card('Revenue (MTD)')).toContain('—'));
    for (const label of ['Expenses (MTD)', 'Net income', 'Overdue invoices']) expect(card(label)).toContain('—');
    expect((await screen.findAllByText('read finance_invoices.json: not valid UTF-8')).length).toBeGreaterThan(0);
    await waitFor(() => expect(within(figureOf('Total Revenue')).getByText('—')).toBeTruthy());

    fireEvent.click(screen.getByRole('button', { name: 'Schools' }));
    await waitFor(() => expect(card('Fees received (term)')).toContain('—'));
    expect(card('Tuition')).toContain('—');
    expect(card('Transport')).toContain('—');
    expect((await screen.findAllByText('read cashier_transactions.json: not valid UTF-8')).length).toBeGreaterThan(0);
    // What is owed is read elsewhere, and did read.
    expect(card('Outstanding')).toContain('$0.00');
  });

  it('shows the figures of a rand school in rand', async () => {
    fakeFinance({
      finance_get_finance_settings_cmd: () => ({ success: true, data: { defaultCurrency: 'ZAR', reportingCurrency: 'ZAR' } }),
      currencies_get_usd_exchange_rates_cmd: () => ({ success: true, data: { rates: { USD: 1, ZAR: 18.5 }, lastUpdated: null } }),
      currencies_get_all_currencies_cmd: () => ({ success: true, data: [{ _id: 'a', code: 'USD' }, { _id: 'b', code: 'ZAR' }] }),
      finance_get_cashier_transactions_filtered_cmd: () => ({
        success: true,
        data: [{ _id: 't1', type: 'sale', amount: 1850, currency: 'ZAR', isSchoolPayment: true, paymentType: 'Tuition Fees', createdAt: new Date().toISOString() }],
      }),
    });
    renderPage(<CurrencyProvider companyId="org-1"><FinanceWorkspace orgId="org-1" /></CurrencyProvider>);
    fireEvent.click(screen.getByRole('button', { name: 'Schools' }));
    const card = (label: string) => screen.getAllByText(label)[0].parentElement?.parentElement?.textContent;
    await waitFor(() => expect(card('Fees received (term)')).toMatch(/ZAR\s1,850\.00/));
    expect(card('Tuition')).toMatch(/ZAR\s1,850\.00/);
    expect(card('Outstanding')).not.toContain('$');
  });

  it('counts a school payment at its own rate and shows the school dashboard in the school currency', async () => {
    fakeFinance({
      finance_get_finance_settings_cmd: () => ({ success: true, data: { defaultCurrency: 'ZAR', reportingCurrency: 'ZAR' } }),
      currencies_get_usd_exchange_rates_cmd: () => ({ success: true, data: { rates: { USD: 1, ZAR: 18.5, EUR: 0.8 }, lastUpdated: null } }),
      currencies_get_all_currencies_cmd: () => ({ success: true, data: [{ _id: 'a', code: 'USD' }, { _id: 'b', code: 'ZAR' }, { _id: 'c', code: 'EUR' }] }),
      // The euro payment was taken at 1.10 dollars a euro; the table now says 1.25.
      finance_get_cashier_transactions_filtered_cmd: () => ({
        success: true,
        data: [
          { _id: 't1', type: 'sale', amount: 1850, currency: 'ZAR', isSchoolPayment: true, paymentType: 'Tuition Fees', createdAt: new Date().toISOString() },
          { _id: 't2', type: 'sale', amount: 100, currency: 'EUR', exchangeRateToUsd: 1.1, isSchoolPayment: true, paymentType: 'Tuition Fees', createdAt: new Date().toISOString() },
        ],
      }),
      school_get_students_with_balances_cmd: () => ({
        success: true,
        data: [{ _id: 's1', firstName: 'Ada', lastName: 'Moyo', feeBalance: { hasClassFees: true, feesPerTerm: 500, paidThisTerm: 100, remainingBalance: 400 } }],
      }),
      // The term's 400 and last term's 250 still unpaid.
      fees_get_stats_cmd: () => ({ success: true, data: { outstanding: 650 } }),
    });
    renderPage(<CurrencyProvider companyId="org-1"><FinanceWorkspace orgId="org-1" /></CurrencyProvider>);
    fireEvent.click(screen.getByRole('button', { name: 'Schools' }));
    await waitFor(() => expect(figureOf('Total collected').textContent).toMatch(/ZAR\s3,885\.00/));
    expect(figureOf('Tuition fees').textContent).toMatch(/ZAR\s3,885\.00/);
    expect(figureOf('Outstanding fees').textContent).toMatch(/ZAR\s650\.00.*1 students owing this term/);
    expect(screen.getAllByText('Outstanding')[0].parentElement?.parentElement?.textContent).toMatch(/ZAR\s650\.00/);
    expect(screen.getAllByText('Fees received (term)')[0].parentElement?.parentElement?.textContent).toMatch(/ZAR\s3,885\.00/);
  });

  it('keeps each mode on its own tab', async () => {
    fakeFinance();
    renderPage(<FinanceWorkspace orgId="org-1" />);
    fireEvent.click(await screen.findByRole('tab', { name: 'Reports' }));
    fireEvent.click(screen.getByRole('button', { name: 'Schools' }));
    expect(screen.getByRole('tab', { name: 'Dashboard', selected: true })).toBeTruthy();
    expect(screen.queryByText('Ops ↔ GL')).toBeNull();
    fireEvent.click(screen.getByRole('tab', { name: 'Outstanding' }));
    fireEvent.click(screen.getByRole('button', { name: 'Operations' }));
    expect(screen.getByRole('tab', { name: 'Reports', selected: true })).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Schools' }));
    expect(screen.getByRole('tab', { name: 'Outstanding', selected: true })).toBeTruthy();
  });
});
