// Every call the audit dashboard makes, through the generated call functions.
// Calls that need the organisation give an empty result without one; a failed
// answer of a list fails the load with its own text, and a failed summary
// counts no overdue invoices.
import { isRecord, readListOf, readRecord, type Row } from '../../api/answers';
import {
  auditGetAuditLogsByOrg, financeGetCashierTransactionsFiltered, financeGetExpensesByOrg, financeGetFinancialSummary,
  payrollGetRecordsByOrg, usersGetMembers,
} from '../../api/commands.generated';
import type { ApiResponse } from '../../api/envelope';
import { finiteOr0 } from '../../ui/format/numbers';

export interface AuditSources {
  auditLogs: Row[];
  members: Row[];
  payroll: Row[];
  overdueInvoices: number;
  expenses: Row[];
  cashier: Row[];
}

/** The rows of a source; a failed answer fails the whole load with its own text. */
const listOf = (answer: ApiResponse<unknown> | null): Row[] => {
  if (!answer) return [];
  if (!answer.success) throw answer.error || 'Command failed';
  return readListOf(readRecord)(answer.data ?? []) ?? [];
};

export async function loadAuditSources(orgId: string): Promise<AuditSources> {
  const none = Promise.resolve(null);
  const [audit, members, payroll, summary, expenses, cashier] = await Promise.all([
    orgId ? auditGetAuditLogsByOrg({ orgId, limit: 150 }) : none,
    usersGetMembers(),
    orgId ? payrollGetRecordsByOrg({ orgId }) : none,
    financeGetFinancialSummary({ input: orgId ? { orgId } : {} }),
    orgId ? financeGetExpensesByOrg({ orgId, range: {} }) : none,
    orgId ? financeGetCashierTransactionsFiltered({ filters: { orgId, limit: 120 } }) : none,
  ]);
  const figures: unknown = summary.success ? summary.data : null;
  return {
    auditLogs: listOf(audit),
    members: listOf(members),
    payroll: listOf(payroll),
    overdueInvoices: isRecord(figures) ? finiteOr0(figures.overdueInvoices) : 0,
    expenses: listOf(expenses),
    cashier: listOf(cashier),
  };
}
