// Every call the audit dashboard makes. Calls that need the organisation give
// an empty result without one; the finance calls never fail the load.
import { invokeCommand } from '../../api/invokeCommand';
import type { ApiResponse } from '../../api/envelope';

export type Loose = Record<string, unknown>;

export interface AuditSources {
  auditLogs: Loose[];
  members: Loose[];
  payroll: Loose[];
  overdueInvoices: number;
  expenses: Loose[];
  cashier: Loose[];
}

const listOf = (answer: ApiResponse<unknown> | null | undefined): Loose[] =>
  answer && answer.success && Array.isArray(answer.data) ? (answer.data as Loose[]) : [];

export const fetchAuditLogsByOrg = (orgId: string, limit = 100) =>
  invokeCommand<ApiResponse<Loose[]>>('audit_get_audit_logs_by_org_cmd', { orgId, limit });

export async function loadAuditSources(orgId: string): Promise<AuditSources> {
  const empty = Promise.resolve(null);
  const softly = <T,>(call: Promise<T>) => call.catch(() => null);
  const [audit, members, payroll, summary, expenses, cashier] = await Promise.all([
    orgId ? fetchAuditLogsByOrg(orgId, 150) : empty,
    invokeCommand<ApiResponse<Loose[]>>('users_get_members_cmd', {}),
    orgId ? invokeCommand<ApiResponse<Loose[]>>('payroll_get_records_by_org_cmd', { orgId }) : empty,
    softly(invokeCommand<ApiResponse<Loose>>('finance_get_financial_summary_cmd', { input: orgId ? { orgId } : {} })),
    orgId ? softly(invokeCommand<ApiResponse<Loose[]>>('finance_get_expenses_by_org_cmd', { orgId, range: {} })) : empty,
    orgId
      ? softly(
          invokeCommand<ApiResponse<Loose[]>>('finance_get_cashier_transactions_filtered_cmd', {
            filters: { orgId, limit: 120 },
          }),
        )
      : empty,
  ]);
  const overdue = summary && summary.success ? Number((summary.data as Loose | undefined)?.overdueInvoices ?? 0) : 0;
  return {
    auditLogs: listOf(audit),
    members: listOf(members),
    payroll: listOf(payroll),
    overdueInvoices: Number.isFinite(overdue) ? overdue : 0,
    expenses: listOf(expenses),
    cashier: listOf(cashier),
  };
}
