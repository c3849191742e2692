// @vitest-environment jsdom
import { getAssetsForCurrentOrg } from '../modules/assets/api';
import { getReportsPageData } from '../modules/analytics/api';
import { getJournalEntries } from '../modules/accounting/api';
import { exportServerBackupBridge, listSyncLogs, testDatabaseConnection } from '../modules/database/api';
import { getDeveloperSettings } from '../modules/developer/api';
import { deleteBudget, getExpenses, getMonthlyTrends } from '../modules/finance/api';
import { deletePayrollRecord, getLeaveRequestsForCurrentOrg, getPayrollRecordsForCurrentOrg } from '../modules/payroll/api';
import { loadReceiptDesign, saveReceiptDesign } from '../modules/receipt/api';
import { getMembers } from '../modules/users/api';
import { getFeeInvoices } from '../modules/fees/api';
import { installFakeBridge } from '../test/fakeBridge';

afterEach(() => delete window.webkit);

describe('call functions', () => {
  it('send nulls for left-out optional values and the listed defaults', async () => {
    const bridge = installFakeBridge({});
    const calls = [
      getFeeInvoices(), listSyncLogs(), testDatabaseConnection(), getPayrollRecordsForCurrentOrg(), getLeaveRequestsForCurrentOrg(),
      getAssetsForCurrentOrg(), getJournalEntries(), getMonthlyTrends('o1'), getReportsPageData(),
    ];
    await Promise.allSettled(calls);
    expect(bridge.calls.map((c) => c.args)).toEqual([
      { filters: null }, { limit: 50 }, { uriOverride: null }, { limit: 500 }, { limit: 300 }, { limit: 500 },
      { orgId: null, limit: 100 }, { input: { orgId: 'o1', months: 6 } }, { input: { range: '30d' } },
    ]);
  });

  it('send finance dates as ISO text and leave other values out', async () => {
    const bridge = installFakeBridge({ finance_get_expenses_by_org_cmd: () => ({ success: true, data: [] }) });
    await getExpenses('o1', new Date(Date.UTC(2026, 0, 2)), '2026-02-01');
    expect(bridge.calls[0].args).toEqual({ orgId: 'o1', range: { startDate: '2026-01-02T00:00:00.000Z' } });
  });

  it.each([
    [{ success: true, data: true }, { success: true }],
    [{ success: true, data: false }, { success: false, error: 'Failed to delete budget' }],
    [{ success: false, error: 'Budget not found' }, { success: false, error: 'Budget not found' }],
  ])('budget delete answer %j becomes %j', async (answer, expected) => {
    installFakeBridge({ finance_delete_budget_cmd: () => answer });
    expect(await deleteBudget('b1')).toEqual(expected);
  });

  it('adapt the payroll delete, member list, receipt design and backup export', async () => {
    installFakeBridge({
      payroll_delete_record_cmd: () => ({ success: true }),
      users_get_members_cmd: () => ({ success: false, error: 'Not signed in' }),
      receipt_get_design_for_current_org_cmd: () => ({ success: false, error: 'x' }),
      receipt_update_design_for_current_org_cmd: () => ({ success: false }),
      backup_export_server_cmd: () => ({ success: true, data: '' }),
    });
    expect(await deletePayrollRecord('r1')).toEqual({ success: false, error: 'Failed to delete payroll record' });
    expect(await getMembers()).toEqual([]);
    expect(await loadReceiptDesign()).toEqual({ success: false, error: 'Failed to load receipt design: x' });
    expect(await saveReceiptDesign({})).toEqual({ success: false, error: 'Failed to save receipt design' });
    await expect(exportServerBackupBridge('a long passphrase')).rejects.toThrow('Failed to export database backup');
  });

  it('need an organisation before reading developer settings', async () => {
    const bridge = installFakeBridge({});
    expect(await getDeveloperSettings('')).toEqual({ success: false, error: 'Organisation required' });
    expect(bridge.calls).toEqual([]);
  });
});
