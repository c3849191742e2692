// Builds the audit dashboard from what the modules stored: one activity trail
// across sources, the compliance checks and their score, and the figures the
// charts show. Pure: the current time is passed in.
import { userDisplayName } from '../../ui/format/userText';
import type { AuditSources, Loose } from './api';
import { text } from '../../ui/format/recordText';

export type Severity = 'critical' | 'high' | 'medium' | 'low' | 'info';
export type SourceKey = 'audit_log' | 'stock_movement' | 'payroll' | 'expense' | 'cashier';
export type CheckStatus = 'pass' | 'warn' | 'fail' | 'pending';

export const SOURCE_LABELS: Record<SourceKey, string> = {
  audit_log: 'Audit log',
  stock_movement: 'Inventory',
  payroll: 'Payroll',
  expense: 'Expense',
  cashier: 'Cashier',
};
export const SEVERITIES: Severity[] = ['critical', 'high', 'medium', 'low', 'info'];
export const SEVERITY_COLORS: Record<Severity, string> = {
  critical: '#d32f2f',
  high: '#ed6c02',
  medium: '#0288d1',
  low: '#5c6bc0',
  info: '#2e7d32',
};
export const STATUS_COLORS: Record<CheckStatus, string> = {
  pass: '#2e7d32',
  warn: '#ed6c02',
  fail: '#d32f2f',
  pending: '#757575',
};
const STATUS_SCORES: Record<CheckStatus, number> = { pass: 100, warn: 55, pending: 35, fail: 0 };

export interface AuditEvent {
  id: string;
  source: SourceKey;
  timestamp: Date;
  action: string;
  actor: string;
  resource: string;
  category: string;
  severity: Severity;
  summary: string;
  details?: string;
}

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

export interface AuditDashboardData {
  events: AuditEvent[];
  compliance: ComplianceCheck[];
  payrollFilings: PayrollFilingSummary[];
  activityByDay: { date: string; label: string; count: number }[];
  categoryBreakdown: { category: string; count: number }[];
  stats: {
    totalEvents: number;
    eventsLast7Days: number;
    criticalCount: number;
    complianceScore: number;
    openIssues: number;
    auditLogCount: number;
    memberCount: number;
  };
}

const money = new Intl.NumberFormat('en-US', { style: 'currency', currency: 'USD' });
export const dollars = (amount: number) => money.format(amount);

export function timeOf(value: unknown): Date | null {
  if (value === undefined || value === null || value === '') return null;
  const date = new Date(value as string);
  return Number.isNaN(date.getTime()) ? null : date;
}

function idOf(value: unknown): string {
  if (value === undefined || value === null) return '';
  if (typeof value === 'string') return value;
  if (typeof value === 'object' && typeof (value as Loose).$oid === 'string') return (value as Loose).$oid as string;
  return String(value);
}

const recordId = (record: Loose) => idOf(record._id ?? record.id);
const numberOf = (value: unknown) => (typeof value === 'number' && Number.isFinite(value) ? value : 0);

export function categoryOf(resource: string): string {
  const r = resource.toLowerCase();
  const has = (...words: string[]) => words.some((w) => r.includes(w));
  if (has('cashier')) return 'Cashier';
  if (has('payroll', 'salary')) return 'HR & Payroll';
  if (has('user', 'member', 'employee')) return 'Access control';
  if (has('invoice', 'payment', 'expense', 'budget')) return 'Finance';
  if (has('inventory', 'stock', 'product')) return 'Inventory';
  if (has('security')) return 'Security';
  return 'Operations';
}

export function severityOf(action: string): Severity {
  const a = action.toLowerCase();
  const has = (...words: string[]) => words.some((w) => a.includes(w));
  if (has('delete', 'remove', 'revoke')) return 'critical';
  if (has('security', 'permission', 'role')) return 'high';
  if (has('update', 'change', 'modify', 'adjust')) return 'medium';
  if (has('create', 'add', 'import')) return 'low';
  return 'info';
}

export function summaryOf(entry: Loose, action: string, resource: string): string {
  if ('before' in entry || 'after' in entry) {
    const before = 'before' in entry ? JSON.stringify(entry.before) : '—';
    const after = 'after' in entry ? JSON.stringify(entry.after) : '—';
    if (before.length > 80 || after.length > 80) return `${action} on ${resource} (field changes recorded)`;
    return `${resource}: ${before} → ${after}`;
  }
  return `${action} on ${resource}`;
}

function actorNamer(members: Loose[]) {
  return (id: string) => {
    if (!id) return 'System';
    const member = members.find((m) => recordId(m) === id);
    return member ? userDisplayName(member) : 'Unknown user';
  };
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

const isoDay = (date: Date) => date.toISOString().slice(0, 10);
const daysBefore = (now: Date, days: number) => {
  const date = new Date(now);
  date.setDate(date.getDate() - days);
  return date;
};

export function buildAuditDashboard(sources: AuditSources, orgId: string, now: Date): AuditDashboardData {
  const actorName = actorNamer(sources.members);
  const events: AuditEvent[] = [];

  for (const entry of sources.auditLogs) {
    const action = typeof entry.action === 'string' ? entry.action : 'Activity';
    const resource = typeof entry.resource === 'string' ? entry.resource : 'resource';
    const details = [text(entry.ipAddress), text(entry.userAgent)].filter(Boolean).join(' · ');
    events.push({
      id: `log-${recordId(entry)}`,
      source: 'audit_log',
      timestamp: timeOf(entry.timestamp) ?? now,
      action,
      actor: actorName(idOf(entry.actorId)),
      resource,
      category: categoryOf(resource),
      severity: severityOf(action),
      summary: summaryOf(entry, action, resource),
      ...(details ? { details } : {}),
    });
  }
  for (const record of sources.payroll.slice(0, 40)) {
    const resource = text(record.payPeriod) || 'Pay period';
    const net = numberOf(record.net ?? record.gross);
    events.push({
      id: `payroll-${recordId(record)}`,
      source: 'payroll',
      timestamp: timeOf(record.createdAt) ?? timeOf(record.updatedAt) ?? now,
      action: 'Payroll processed',
      actor: actorName(idOf(record.employeeId ?? record.processedBy)),
      resource,
      category: 'HR & Payroll',
      severity: 'info',
      summary: `Net pay ${dollars(net)} for ${resource}`,
    });
  }
  for (const sale of sources.cashier.slice(0, 80)) {
    const type = text(sale.type) || 'sale';
    const moneyOut = type === 'refund' || type === 'withdrawal';
    const amount = Math.abs(numberOf(sale.amount));
    events.push({
      id: `cashier-${recordId(sale)}`,
      source: 'cashier',
      timestamp: timeOf(sale.createdAt) ?? now,
      action: `Cashier ${type}`,
      actor: text(sale.cashierName).trim() || actorName(idOf(sale.cashierId)),
      resource: text(sale.description) || text(sale.paymentType) || 'Cashier payment',
      category: 'Cashier',
      severity: moneyOut ? 'medium' : 'low',
      summary: `${moneyOut ? '-' : '+'}${dollars(amount)} — ${text(sale.paymentType) || type}`,
    });
  }
  const pendingExpenses = sources.expenses.filter((e) => text(e.status).toLowerCase() === 'pending');
  for (const expense of pendingExpenses.slice(0, 15)) {
    events.push({
      id: `expense-${recordId(expense)}`,
      source: 'expense',
      timestamp: timeOf(expense.createdAt) ?? timeOf(expense.date) ?? now,
      action: 'Expense awaiting approval',
      actor: actorName(idOf(expense.submittedBy ?? expense.userId)),
      resource: text(expense.category) || text(expense.description) || 'Expense',
      category: 'Finance',
      severity: 'medium',
      summary: `${dollars(numberOf(expense.amount))} pending review`,
    });
  }
  // A stable sort keeps audit entries, payroll, cashier, expenses on ties.
  events.sort((a, b) => b.timestamp.getTime() - a.timestamp.getTime());

  const weekAgo = daysBefore(now, 7);
  const monthAgo = daysBefore(now, 30);
  const eventsLast7Days = events.filter((e) => e.timestamp >= weekAgo).length;
  const criticalCount = events.filter((e) => e.severity === 'critical' || e.severity === 'high').length;

  const categories = new Map<string, number>();
  for (const event of events) categories.set(event.category, (categories.get(event.category) ?? 0) + 1);
  const categoryBreakdown = [...categories.entries()]
    .map(([category, count]) => ({ category, count }))
    .sort((a, b) => b.count - a.count);

  const dayKeys: string[] = [];
  for (let i = 13; i >= 0; i -= 1) dayKeys.push(isoDay(daysBefore(now, i)));
  const firstDay = daysBefore(now, 13);
  firstDay.setHours(0, 0, 0, 0);
  const perDay = new Map(dayKeys.map((key) => [key, 0]));
  for (const event of events) {
    if (event.timestamp < firstDay) continue;
    const key = isoDay(event.timestamp);
    if (perDay.has(key)) perDay.set(key, (perDay.get(key) ?? 0) + 1);
  }
  const dayLabel = new Intl.DateTimeFormat('en-US', { month: 'short', day: 'numeric', timeZone: 'UTC' });
  const activityByDay = dayKeys.map((date) => ({
    date,
    label: dayLabel.format(new Date(`${date}T00:00:00Z`)),
    count: perDay.get(date) ?? 0,
  }));

  const filings = new Map<string, PayrollFilingSummary>();
  for (const record of sources.payroll) {
    const period = text(record.payPeriod) || 'Unknown';
    const filing = filings.get(period) ?? { id: period, period, recordCount: 0, totalNet: 0, totalTax: 0, lastUpdated: null };
    filing.recordCount += 1;
    filing.totalNet += numberOf(record.net ?? record.gross);
    filing.totalTax += numberOf((record.deductions as Loose | undefined)?.tax);
    const updated = timeOf(record.updatedAt) ?? timeOf(record.createdAt);
    if (updated && (!filing.lastUpdated || updated > filing.lastUpdated)) filing.lastUpdated = updated;
    filings.set(period, filing);
  }
  const payrollFilings = [...filings.values()].sort(
    (a, b) => (b.lastUpdated?.getTime() ?? -Infinity) - (a.lastUpdated?.getTime() ?? -Infinity),
  );

  const auditCount = sources.auditLogs.length;
  const recentAudit = sources.auditLogs.filter((e) => {
    const time = timeOf(e.timestamp);
    return time !== null && time >= monthAgo;
  }).length;
  const stockMovements = 0;
  const memberCount = sources.members.length;
  const payrollCount = sources.payroll.length;
  const pendingCount = pendingExpenses.length;
  const overdue = sources.overdueInvoices;

  const compliance: ComplianceCheck[] = [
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
  const complianceScore = Math.round(compliance.reduce((sum, c) => sum + c.score, 0) / compliance.length);
  const openIssues = compliance.filter((c) => c.status === 'warn' || c.status === 'fail').length;

  return {
    events,
    compliance,
    payrollFilings,
    activityByDay,
    categoryBreakdown,
    stats: {
      totalEvents: events.length,
      eventsLast7Days,
      criticalCount,
      complianceScore,
      openIssues,
      auditLogCount: auditCount,
      memberCount,
    },
  };
}

export interface TrailFilter {
  severity: Severity | 'all';
  source: SourceKey | 'all';
  search: string;
}

export function filterEvents(events: AuditEvent[], filter: TrailFilter): AuditEvent[] {
  const needle = filter.search.trim().toLowerCase();
  return events.filter(
    (e) =>
      (filter.severity === 'all' || e.severity === filter.severity) &&
      (filter.source === 'all' || e.source === filter.source) &&
      (!needle || [e.action, e.actor, e.summary, e.category].some((field) => field.toLowerCase().includes(needle))),
  );
}

export const CSV_HEADERS = ['Timestamp', 'Source', 'Action', 'Actor', 'Category', 'Severity', 'Summary'];

export function csvRows(events: AuditEvent[]): string[][] {
  return events.map((e) => [e.timestamp.toISOString(), e.source, e.action, e.actor, e.category, e.severity, e.summary]);
}

export const csvFileName = (now: Date) => `audit-trail-${isoDay(now)}.csv`;
