// Builds the audit dashboard from what the modules stored: the activity
// trail, the compliance checks and their score, and the figures the charts
// show. Pure: the current time is passed in.
import type { AuditSources } from './api';
import type { CountedFigure } from '../currencies/money';
import { complianceChecks, payrollFilings, type ComplianceCheck, type PayrollFilingSummary } from './auditCompliance';
import { addDays } from '../../ui/format/days';
import { timeOf, trailEvents, type AuditEvent } from './auditEvents';
import { todayUtc } from '../../ui/format/recordText';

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

/** `inUsd` converts a payroll figure into the dollars the filings are shown in (none: as stored). */
export function buildAuditDashboard(sources: AuditSources, orgId: string, now: Date, inUsd?: CountedFigure): AuditDashboardData {
  const { events, pendingExpenses } = trailEvents(sources, now);
  const weekAgo = addDays(now, -7);
  const monthAgo = addDays(now, -30);
  const eventsLast7Days = events.filter((e) => e.timestamp >= weekAgo).length;
  const criticalCount = events.filter((e) => e.severity === 'critical' || e.severity === 'high').length;

  const categories = new Map<string, number>();
  for (const event of events) categories.set(event.category, (categories.get(event.category) ?? 0) + 1);
  const categoryBreakdown = [...categories.entries()]
    .map(([category, count]) => ({ category, count }))
    .sort((a, b) => b.count - a.count);

  const dayKeys: string[] = [];
  for (let i = 13; i >= 0; i -= 1) dayKeys.push(todayUtc(addDays(now, -i)));
  const firstDay = addDays(now, -13);
  firstDay.setHours(0, 0, 0, 0);
  const perDay = new Map(dayKeys.map((key) => [key, 0]));
  for (const event of events) {
    if (event.timestamp < firstDay) continue;
    const key = todayUtc(event.timestamp);
    if (perDay.has(key)) perDay.set(key, (perDay.get(key) ?? 0) + 1);
  }
  const dayLabel = new Intl.DateTimeFormat('en-US', { month: 'short', day: 'numeric', timeZone: 'UTC' });
  const activityByDay = dayKeys.map((date) => ({
    date,
    label: dayLabel.format(new Date(`${date}T00:00:00Z`)),
    count: perDay.get(date) ?? 0,
  }));

  const auditCount = sources.auditLogs.length;
  const recentAudit = sources.auditLogs.filter((e) => {
    const time = timeOf(e.timestamp);
    return time !== null && time >= monthAgo;
  }).length;
  const memberCount = sources.members.length;
  const compliance = complianceChecks({
    orgId, payrollCount: sources.payroll.length, auditCount, recentAudit, eventsLast7Days, memberCount,
    pendingCount: pendingExpenses.length, overdue: sources.overdueInvoices,
  });
  const complianceScore = Math.round(compliance.reduce((sum, c) => sum + c.score, 0) / compliance.length);
  const openIssues = compliance.filter((c) => c.status === 'warn' || c.status === 'fail').length;

  return {
    events,
    compliance,
    payrollFilings: payrollFilings(sources.payroll, inUsd),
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

