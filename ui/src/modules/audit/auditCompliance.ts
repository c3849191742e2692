// The compliance checks of the audit page, their score, and the payroll
// filings by period.
import { text } from '../../ui/format/recordText';
import { finiteOr0 } from '../../ui/format/numbers';
import { timeOf } from './auditEvents';
import { countedAsStored, type CountedFigure } from '../currencies/money';
import type { Row } from '../../api/answers';

export type CheckStatus = 'pass' | 'warn' | 'fail' | 'pending';

const STATUS_SCORES: Record<CheckStatus, number> = { pass: 100, warn: 55, pending: 35, fail: 0 };

export interface ComplianceCheck {
  id: string;
  title: string;
  domain: string;
  status: CheckStatus;
  score: number;
  detail: string;
  recommendation?: string;
}

export interface PayrollFilingSummary {
  id: string;
  period: string;
  recordCount: number;
  totalNet: number;
  totalTax: number;
  lastUpdated: Date | null;
}

function check(
  id: string,
  title: string,
  domain: string,
  status: CheckStatus,
  detail: string,
  recommendation?: string,
): ComplianceCheck {
  return { id, title, domain, status, score: STATUS_SCORES[status], detail, ...(recommendation ? { recommendation } : {}) };
}

export interface ComplianceFigures {
  orgId: string;
  payrollCount: number;
  auditCount: number;
  recentAudit: number;
  eventsLast7Days: number;
  memberCount: number;
  pendingCount: number;
  overdue: number;
}

/** The checks, each with its score. Inventory movements are not recorded yet, so they count as none. */
export function complianceChecks({ orgId, payrollCount, auditCount, recentAudit, eventsLast7Days, memberCount, pendingCount, overdue }: ComplianceFigures): ComplianceCheck[] {
  const stockMovements = 0;
  return [
    check(
      'payroll',
      'Payroll filings',
      'HR',
      payrollCount > 0 ? 'pass' : orgId ? 'warn' : 'pending',
      payrollCount > 0 ? `${payrollCount} payroll record(s) on file.` : 'No payroll records found for this organization.',
      payrollCount > 0 ? undefined : 'Process payroll in Finance → Payroll to establish a filing trail.',
    ),
    (() => {
      const status: CheckStatus =
        recentAudit >= 5 || eventsLast7Days >= 8 ? 'pass' : auditCount > 0 || stockMovements > 0 ? 'warn' : 'pending';
      return check(
        'trail',
        'Activity trail coverage',
        'Operations',
        status,
        `${auditCount} audit log(s), ${stockMovements} inventory movement(s) in the last 30 days.`,
        status === 'pass' ? undefined : 'Enable audit logging on sensitive actions and keep inventory movements documented.',
      );
    })(),
    check(
      'access',
      'User roster review',
      'Security',
      memberCount > 0 ? 'pass' : 'fail',
      memberCount > 0 ? `${memberCount} active member(s) registered.` : 'No members found — access controls cannot be validated.',
      memberCount > 0 ? undefined : 'Invite team members via Admin → Users.',
    ),
    check(
      'expenses',
      'Expense approvals',
      'Finance',
      pendingCount === 0 ? 'pass' : pendingCount <= 3 ? 'warn' : 'fail',
      pendingCount === 0 ? 'No expenses awaiting approval.' : `${pendingCount} expense(s) pending approval.`,
      pendingCount === 0 ? undefined : 'Review pending items in Finance → Expenses.',
    ),
    check(
      'receivables',
      'Overdue receivables',
      'Finance',
      overdue === 0 ? 'pass' : overdue <= 2 ? 'warn' : 'fail',
      overdue === 0 ? 'No overdue invoices reported this period.' : `${overdue} overdue invoice(s) on the books.`,
      overdue === 0 ? undefined : 'Follow up in Finance → Receivables.',
    ),
    check(
      'inventory',
      'Inventory movement log',
      'Inventory',
      stockMovements > 0 ? 'pass' : 'warn',
      stockMovements > 0
        ? `${stockMovements} stock movement(s) recorded in the last 30 days.`
        : 'No recent stock movements — inventory changes may be untracked.',
      stockMovements > 0 ? undefined : 'Record stock in/out in Inventory → Movements.',
    ),
  ];
}

/** The payroll records grouped by pay period, the last updated first; `counted` keeps each total in one currency. */
export function payrollFilings(payroll: Row[], counted: CountedFigure = countedAsStored): PayrollFilingSummary[] {
  const filings = new Map<string, PayrollFilingSummary>();
  for (const record of payroll) {
    const period = text(record.payPeriod) || 'Unknown';
    const filing = filings.get(period) ?? { id: period, period, recordCount: 0, totalNet: 0, totalTax: 0, lastUpdated: null };
    filing.recordCount += 1;
    filing.totalNet += counted(record, finiteOr0(record.net ?? record.gross));
    filing.totalTax += counted(record, finiteOr0((record.deductions as Row | undefined)?.tax));
    const updated = timeOf(record.updatedAt) ?? timeOf(record.createdAt);
    if (updated && (!filing.lastUpdated || updated > filing.lastUpdated)) filing.lastUpdated = updated;
    filings.set(period, filing);
  }
  return [...filings.values()].sort(
    (a, b) => (b.lastUpdated?.getTime() ?? -Infinity) - (a.lastUpdated?.getTime() ?? -Infinity),
  );
}
