import { describe, expect, it } from 'vitest';
import { recordFigureIn } from '../currencies/money';
import { buildAuditDashboard } from './auditDashboard';
import { csvFileName, csvRows, filterEvents } from './auditEvents';
import type { AuditSources } from './api';
import type { Row } from '../../api/answers';

const now = new Date('2024-06-15T12:00:00Z');
const none: AuditSources = { auditLogs: [], members: [], payroll: [], overdueInvoices: 0, expenses: [], cashier: [] };

describe('audit dashboard', () => {
  it('scores an organisation with nothing recorded', () => {
    const data = buildAuditDashboard(none, 'org1', now);
    expect(data.compliance.map((c) => c.status)).toEqual(['warn', 'pending', 'fail', 'pass', 'pass', 'warn']);
    expect(data.stats.complianceScore).toBe(58);
    expect(data.stats.openIssues).toBe(3);
    expect(buildAuditDashboard(none, '', now).compliance[0].status).toBe('pending');
    expect(data.activityByDay).toHaveLength(14);
    expect(data.activityByDay[13]).toMatchObject({ date: '2024-06-15', label: 'Jun 15', count: 0 });
  });

  it('describes audit entries and cashier activity', () => {
    const sources: AuditSources = {
      ...none,
      members: [{ _id: 'm1', firstName: 'Ann', lastName: 'Lee' }],
      auditLogs: [
        { _id: 'a', action: 'invoice.delete', resource: 'invoice', actorId: 'm1', timestamp: '2024-06-14T10:00:00.000Z' },
        { _id: 'b', action: 'x.update', resource: 'payroll', after: { note: 'n'.repeat(90) }, timestamp: '2024-06-13T10:00:00.000Z' },
        { _id: 'c', action: 'create', resource: 'thing', actorId: 'ghost', before: 1, after: 2 },
      ],
      cashier: [
        { _id: 't', type: 'refund', amount: 25, paymentType: 'cash', createdAt: '2024-06-10T09:00:00.000Z' },
        { _id: 'r', type: 'sale', amount: 1850, currency: 'ZAR', paymentType: 'Tuition', createdAt: '2024-06-10T09:00:00.000Z' },
      ],
      expenses: Array.from({ length: 20 }, (_, i) => ({ _id: `e${i}`, status: 'Pending', amount: 1, createdAt: '2024-01-01' })),
    };
    const data = buildAuditDashboard(sources, 'org1', now);
    const byId = Object.fromEntries(data.events.map((e) => [e.id, e]));
    expect(data.events[0].id).toBe('log-c'); // no timestamp: dated now, so first
    expect(byId['log-a']).toMatchObject({ actor: 'Ann Lee', severity: 'critical', category: 'Finance' });
    expect(byId['log-b'].summary).toBe('x.update on payroll (field changes recorded)');
    expect(byId['log-b'].actor).toBe('System');
    expect(byId['log-c']).toMatchObject({ actor: 'Unknown user', summary: 'thing: 1 → 2' });
    expect(byId['cashier-t']).toMatchObject({ summary: '-$25.00 — cash', severity: 'medium' });
    // A sale in rand says so.
    expect(byId['cashier-r'].summary).toMatch(/^\+ZAR\s1,850\.00 — Tuition$/);
    expect(data.events.filter((e) => e.source === 'expense')).toHaveLength(15);
    expect(data.compliance.find((c) => c.id === 'expenses')).toMatchObject({ status: 'fail', detail: '20 expense(s) pending approval.' });
  });

  it('adds the payroll of a period in dollars, a rand record at its own rate', () => {
    const payroll = [
      { _id: 'p1', payPeriod: '2024-05', net: 800, deductions: { tax: 100 } },
      { _id: 'p2', payPeriod: '2024-05', currency: 'ZAR', exchangeRateToUsd: 0.05, net: 9000, deductions: { tax: 1000 } },
    ];
    const inUsd = (record: Row, figure: number) => recordFigureIn(figure, record, 'USD', { USD: 1, ZAR: 18.5 });
    const [filing] = buildAuditDashboard({ ...none, payroll }, 'org1', now, inUsd).payrollFilings;
    expect(filing.totalNet).toBeCloseTo(1250, 9);
    expect(filing.totalTax).toBeCloseTo(150, 9);
  });

  it('exports every filtered event, not only the shown ones', () => {
    const sources = {
      ...none,
      auditLogs: Array.from({ length: 150 }, (_, i) => ({ _id: `x${i}`, action: 'create', resource: 'r', timestamp: '2024-06-01T00:00:00Z' })),
    };
    const events = filterEvents(buildAuditDashboard(sources, 'o', now).events, { severity: 'low', source: 'all', search: ' CREATE ' });
    expect(csvRows(events)).toHaveLength(150);
    expect(csvRows(events)[0][0]).toBe('2024-06-01T00:00:00.000Z');
    expect(csvFileName(now)).toBe('audit-trail-2024-06-15.csv');
  });
});
