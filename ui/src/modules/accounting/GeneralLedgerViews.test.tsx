import { fireEvent, screen, waitFor, within } from '@testing-library/react';
import { installFakeBridge, type FakeHandler } from '../../test/fakeBridge';
import { renderPage } from '../../test/renderPage';
import { GeneralLedgerViews, type GeneralLedgerTab } from './GeneralLedgerViews';

const settings = { _id: 's1', orgId: 'org-1', basis: 'accrual', fiscalYearStartMonth: 1, autoPostFromOps: true, cashOpeningBalance: 0, bankOpeningBalance: 250.5 };
const trialBalance = [
  { code: '1000', name: 'Cash on hand', type: 'asset', debit: 500, credit: 20, balance: 480 },
  { code: '4100', name: 'POS & cashier revenue', type: 'revenue', debit: 0, credit: 500, balance: 500 },
  { code: '5000', name: 'Operating expenses', type: 'expense', debit: 20, credit: 0, balance: 20 },
];
const incomeLines = Array.from({ length: 18 }, (_, i) => ({ code: `4${String(i).padStart(3, '0')}`, name: `Income ${i + 1}`, amount: 1, section: 'revenue' }));
const statements = {
  basis: 'hybrid',
  incomeStatement: { revenue: 500, expenses: 20, payroll: 0, netIncome: -480.25, lines: incomeLines },
  balanceSheet: { assets: 480, liabilities: 0, equity: 480, lines: [] },
  trialBalance,
};
const journal = [{
  _id: 'j1', orgId: 'org-1', date: '2026-12-15T10:00:00.000Z', memo: 'Till count', sourceType: 'reconciliation', sourceRef: 'reconciliation:cash:x',
  lines: [{ accountCode: '5000', accountName: 'Operating expenses', debit: 20, credit: 0 }, { accountCode: '1000', accountName: 'Cash on hand', debit: 0, credit: 20 }],
  status: 'posted', postedAt: '2026-12-15T10:00:00.000Z',
}];
const chart = [
  { _id: 'a', code: '1000', name: 'Cash on hand', type: 'asset', enabled: true },
  { _id: 'b', code: '9000', name: 'Old fund', type: 'equity', enabled: false },
];

function fakeLedger(extra: Record<string, FakeHandler> = {}) {
  return installFakeBridge({
    accounting_get_settings_cmd: () => ({ success: true, data: settings }),
    accounting_get_statements_cmd: () => ({ success: true, data: statements }),
    accounting_get_trial_balance_cmd: () => ({ success: true, data: trialBalance }),
    accounting_get_journal_entries_cmd: () => ({ success: true, data: journal }),
    accounting_get_chart_of_accounts_cmd: () => ({ success: true, data: chart }),
    ...extra,
  });
}

const show = (tab: GeneralLedgerTab) => renderPage(<GeneralLedgerViews orgId="org-1" tab={tab} />);

describe('GeneralLedgerViews', () => {
  afterEach(() => delete window.webkit);

  it('loads the ledger once for every tab with the month as the statements range', async () => {
    const { calls } = fakeLedger();
    show('statements');
    await screen.findByText('4015 Income 16');
    expect(screen.queryByText('4016 Income 17')).toBeNull();
    expect(within(screen.getByRole('group', { name: 'Net income' })).getByText('-$480.25')).toBeTruthy();
    expect(within(screen.getByRole('group', { name: 'Assets' })).getByText('$480.00')).toBeTruthy();

    const byCommand = Object.fromEntries(calls.map((c) => [c.command, c.args]));
    expect(byCommand.accounting_get_journal_entries_cmd).toEqual({ orgId: 'org-1', limit: 100 });
    expect(byCommand.accounting_get_chart_of_accounts_cmd).toEqual({ orgId: 'org-1' });
    const range = byCommand.accounting_get_statements_cmd.range as { startDate: string; endDate: string };
    const now = new Date();
    expect(range.startDate).toBe(new Date(now.getFullYear(), now.getMonth(), 1).toISOString());
    expect(range.endDate).toBe(new Date(now.getFullYear(), now.getMonth() + 1, 0, 23, 59, 59).toISOString());
  });

  it('opens a journal entry to its lines and marks accounts active or disabled', async () => {
    fakeLedger();
    const { unmount } = show('journal');
    fireEvent.click(await screen.findByRole('button', { name: 'Show lines' }));
    const lines = await screen.findByRole('table', { name: 'Lines of Till count' });
    expect(within(lines).getByText('5000 Operating expenses')).toBeTruthy();
    unmount();

    show('accounts');
    expect(await screen.findByText('Disabled')).toBeTruthy();
    expect(screen.getByText('Active')).toBeTruthy();
  });

  it('saves the ledger settings with the balances as numbers and shows the outcome', async () => {
    const { calls } = fakeLedger({
      accounting_update_settings_cmd: (args) => ((args.patch as { basis: string }).basis === 'cash' ? { success: false, error: 'Disk full' } : { success: true, data: true }),
    });
    show('settings');
    const bank = await screen.findByLabelText('Bank opening balance');
    await waitFor(() => expect((bank as HTMLInputElement).value).toBe('250.5'));
    fireEvent.change(screen.getByLabelText('Cash opening balance'), { target: { value: '' } });
    fireEvent.click(screen.getByLabelText('Post operations to the ledger automatically'));
    fireEvent.click(screen.getByRole('button', { name: 'Save ledger settings' }));
    expect(await screen.findByText('Ledger settings saved')).toBeTruthy();
    expect(calls.find((c) => c.command === 'accounting_update_settings_cmd')?.args).toEqual({
      orgId: 'org-1', patch: { basis: 'accrual', autoPostFromOps: false, cashOpeningBalance: 0, bankOpeningBalance: 250.5 },
    });

    fireEvent.mouseDown(screen.getByRole('combobox', { name: 'Basis' }));
    fireEvent.click(await screen.findByRole('option', { name: 'cash' }));
    fireEvent.click(screen.getByRole('button', { name: 'Save ledger settings' }));
    expect(await screen.findByText('Disk full')).toBeTruthy();
  });

  it('posts the counted amounts from the reconciliation dialog and reloads the ledger', async () => {
    const { calls } = fakeLedger({ accounting_reconcile_cmd: () => ({ success: true, data: { cashDiff: 0 } }) });
    show('reconcile');
    fireEvent.click(await screen.findByRole('button', { name: 'Reconcile cash & bank' }));
    const dialog = await screen.findByRole('dialog', { name: 'Cash & bank reconciliation' });
    fireEvent.change(within(dialog).getByLabelText('Counted cash on hand'), { target: { value: '480.5' } });
    fireEvent.change(within(dialog).getByLabelText('Bank statement balance'), { target: { value: 'abc' } });
    const before = calls.filter((c) => c.command === 'accounting_get_trial_balance_cmd').length;
    fireEvent.click(within(dialog).getByRole('button', { name: 'Post adjustments' }));
    await waitFor(() => expect(calls.filter((c) => c.command === 'accounting_get_trial_balance_cmd').length).toBeGreaterThan(before));
    expect(calls.find((c) => c.command === 'accounting_reconcile_cmd')?.args).toEqual({ orgId: 'org-1', countedCash: 480.5, countedBank: 0, notes: '' });
  });

  it('shows what it has when a read fails', async () => {
    fakeLedger({ accounting_get_statements_cmd: () => ({ success: false, error: 'Forbidden' }) });
    show('statements');
    expect(await screen.findByText('Cash on hand')).toBeTruthy();
    expect(within(screen.getByRole('group', { name: 'Net income' })).getByText('$0.00')).toBeTruthy();
  });
});
