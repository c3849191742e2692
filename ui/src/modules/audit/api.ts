// Every call the audit dashboard makes. Calls that need the organisation give
// an empty result without one; a source whose command is not built yet gives
// an empty result too, and any other failure fails the load with its text.
import { readListOf, readRecord, type Row } from '../../api/answers';
import { isBuiltCommand } from '../../api/builtCommands';
import { invokeCommand } from '../../api/invokeCommand';
import type { ApiResponse } from '../../api/envelope';

export interface AuditSources {
  auditLogs: Row[];
  members: Row[];
  payroll: Row[];
  overdueInvoices: number;
  expenses: Row[];
  cashier: Row[];
}

/** The rows of a source; a failed answer fails the whole load with its own text. */
const listOf = (answer: ApiResponse<unknown> | null | undefined): Row[] => {
  if (!answer) return [];
  if (!answer.success) throw answer.error || 'Command failed';
  return readListOf(readRecord)(answer.data ?? []) ?? [];
};

const fetchAuditLogsByOrg = (orgId: string, limit = 100) =>
  invokeCommand<ApiResponse<Row[]>>('audit_get_audit_logs_by_org_cmd', { orgId, limit });

export async function loadAuditSources(orgId: string): Promise<AuditSources> {
  const empty = Promise.resolve(null);
  const ifBuilt = <T,>(command: string, call: () => Promise<T>) => (isBuiltCommand(command) ? call() : empty);
  const [audit, members, payroll, summary, expenses, cashier] = await Promise.all([
    orgId ? fetchAuditLogsByOrg(orgId, 150) : empty,
    invokeCommand<ApiResponse<Row[]>>('users_get_members_cmd', {}),
    orgId ? ifBuilt('payroll_get_records_by_org_cmd', () => invokeCommand<ApiResponse<Row[]>>('payroll_get_records_by_org_cmd', { orgId })) : empty,
    ifBuilt('finance_get_financial_summary_cmd', () =>
      invokeCommand<ApiResponse<Row>>('finance_get_financial_summary_cmd', { input: orgId ? { orgId } : {} })),
    orgId
      ? ifBuilt('finance_get_expenses_by_org_cmd', () =>
          invokeCommand<ApiResponse<Row[]>>('finance_get_expenses_by_org_cmd', { orgId, range: {} }))
      : empty,
    orgId
      ? ifBuilt('finance_get_cashier_transactions_filtered_cmd', () =>
          invokeCommand<ApiResponse<Row[]>>('finance_get_cashier_transactions_filtered_cmd', { filters: { orgId, limit: 120 } }))
      : empty,
  ]);
  const overdue = summary && summary.success ? Number((summary.data as Row | undefined)?.overdueInvoices ?? 0) : 0;
  return {
    auditLogs: listOf(audit),
    members: listOf(members),
    payroll: listOf(payroll),
    overdueInvoices: Number.isFinite(overdue) ? overdue : 0,
    expenses: listOf(expenses),
    cashier: listOf(cashier),
  };
}
