// The audit trail: one list of events across the stored sources (audit log,
// payroll, cashier, pending expenses), newest first, its filter and its CSV.
// Pure: the current time is passed in.
import { builtInCurrencies, formatCurrencyAmount, recordCurrency } from '../currencies/money';
import { idText, matchesSearch, text, todayUtc } from '../../ui/format/recordText';
import { finiteOr0 } from '../../ui/format/numbers';
import { userDisplayName } from '../../ui/format/userText';
import type { AuditSources } from './api';
import type { Row } from '../../api/answers';

/** An amount of the record, in the record's own currency (none named: US dollars). */
const ownMoney = (amount: number, record: Row) => formatCurrencyAmount(amount, recordCurrency({ currency: record.currency }), builtInCurrencies);

export type Severity = 'critical' | 'high' | 'medium' | 'low' | 'info';
export type SourceKey = 'audit_log' | 'stock_movement' | 'payroll' | 'expense' | 'cashier';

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

export function timeOf(value: unknown): Date | null {
  if (value === undefined || value === null || value === '') return null;
  const date = new Date(value as string);
  return Number.isNaN(date.getTime()) ? null : date;
}

const recordId = (record: Row) => idText(record._id ?? record.id);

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

export function summaryOf(entry: Row, action: string, resource: string): string {
  if ('before' in entry || 'after' in entry) {
    const before = 'before' in entry ? JSON.stringify(entry.before) : '—';
    const after = 'after' in entry ? JSON.stringify(entry.after) : '—';
    if (before.length > 80 || after.length > 80) return `${action} on ${resource} (field changes recorded)`;
    return `${resource}: ${before} → ${after}`;
  }
  return `${action} on ${resource}`;
}

function actorNamer(members: Row[]) {
  return (id: string) => {
    if (!id) return 'System';
    const member = members.find((m) => recordId(m) === id);
    return member ? userDisplayName(member) : 'Unknown user';
  };
}

/** The events of every source, newest first. */
export function trailEvents(sources: AuditSources, now: Date): { events: AuditEvent[]; pendingExpenses: Row[] } {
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
      actor: actorName(idText(entry.actorId)),
      resource,
      category: categoryOf(resource),
      severity: severityOf(action),
      summary: summaryOf(entry, action, resource),
      ...(details ? { details } : {}),
    });
  }
  for (const record of sources.payroll.slice(0, 40)) {
    const resource = text(record.payPeriod) || 'Pay period';
    const net = finiteOr0(record.net ?? record.gross);
    events.push({
      id: `payroll-${recordId(record)}`,
      source: 'payroll',
      timestamp: timeOf(record.createdAt) ?? timeOf(record.updatedAt) ?? now,
      action: 'Payroll processed',
      actor: actorName(idText(record.employeeId ?? record.processedBy)),
      resource,
      category: 'HR & Payroll',
      severity: 'info',
      summary: `Net pay ${ownMoney(net, record)} for ${resource}`,
    });
  }
  for (const sale of sources.cashier.slice(0, 80)) {
    const type = text(sale.type) || 'sale';
    const moneyOut = type === 'refund' || type === 'withdrawal';
    const amount = Math.abs(finiteOr0(sale.amount));
    events.push({
      id: `cashier-${recordId(sale)}`,
      source: 'cashier',
      timestamp: timeOf(sale.createdAt) ?? now,
      action: `Cashier ${type}`,
      actor: text(sale.cashierName).trim() || actorName(idText(sale.cashierId)),
      resource: text(sale.description) || text(sale.paymentType) || 'Cashier payment',
      category: 'Cashier',
      severity: moneyOut ? 'medium' : 'low',
      summary: `${moneyOut ? '-' : '+'}${ownMoney(amount, sale)} — ${text(sale.paymentType) || type}`,
    });
  }
  const pendingExpenses = sources.expenses.filter((e) => text(e.status).toLowerCase() === 'pending');
  for (const expense of pendingExpenses.slice(0, 15)) {
    events.push({
      id: `expense-${recordId(expense)}`,
      source: 'expense',
      timestamp: timeOf(expense.createdAt) ?? timeOf(expense.date) ?? now,
      action: 'Expense awaiting approval',
      actor: actorName(idText(expense.submittedBy ?? expense.userId)),
      resource: text(expense.category) || text(expense.description) || 'Expense',
      category: 'Finance',
      severity: 'medium',
      summary: `${ownMoney(finiteOr0(expense.amount), expense)} pending review`,
    });
  }
  // A stable sort keeps audit entries, payroll, cashier, expenses on ties.
  events.sort((a, b) => b.timestamp.getTime() - a.timestamp.getTime());

  return { events, pendingExpenses };
}

export interface TrailFilter {
  severity: Severity | 'all';
  source: SourceKey | 'all';
  search: string;
}

export function filterEvents(events: AuditEvent[], filter: TrailFilter): AuditEvent[] {
  return events.filter(
    (e) =>
      (filter.severity === 'all' || e.severity === filter.severity) &&
      (filter.source === 'all' || e.source === filter.source) &&
      matchesSearch(filter.search, [e.action, e.actor, e.summary, e.category]),
  );
}

export const CSV_HEADERS = ['Timestamp', 'Source', 'Action', 'Actor', 'Category', 'Severity', 'Summary'];

export function csvRows(events: AuditEvent[]): string[][] {
  return events.map((e) => [e.timestamp.toISOString(), e.source, e.action, e.actor, e.category, e.severity, e.summary]);
}

export const csvFileName = (now: Date) => `audit-trail-${todayUtc(now)}.csv`;
