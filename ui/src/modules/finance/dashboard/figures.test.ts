import type { FinancialSummary } from '../records';
import { changeText, healthScore, topExpenseCategories } from './figures';

const summary = (figures: Partial<FinancialSummary>): FinancialSummary => ({
  invoiceRevenue: 0, posRevenue: 0, cashierRevenue: 0, cashierTransactions: 0, posOrders: 0, totalRevenue: 0, totalExpenses: 0,
  netIncome: 0, accountsReceivable: 0, accountsPayable: 0, overdueInvoices: 0, pendingExpenses: 0, reportingCurrency: 'USD', ...figures,
});

describe('financial health score', () => {
  it.each([
    ['no summary', null, 0, 'unknown'],
    // 100 + 24 + 30 + 10 = 164, held at 100.
    ['a healthy surplus', summary({ totalRevenue: 1000, totalExpenses: 400 }), 100, 'excellent'],
    ['spending without revenue', summary({ totalExpenses: 100 }), 80, 'excellent'],
    // 100 + 0 − 20 − 2 overdue of 10 receivable (4) = 76.
    ['a deficit with overdue invoices', summary({ totalRevenue: 100, totalExpenses: 150, accountsReceivable: 10, overdueInvoices: 2 }), 76, 'good'],
    ['overdue count far above the receivable', summary({ totalExpenses: 1, accountsReceivable: 1, overdueInvoices: 3 }), 20, 'critical'],
    ['on the 40 boundary', summary({ totalExpenses: 1, accountsReceivable: 1, overdueInvoices: 2 }), 40, 'needs attention'],
    ['on the 60 boundary', summary({ totalExpenses: 1, accountsReceivable: 1, overdueInvoices: 1 }), 60, 'good'],
  ] as const)('%s', (_, input, score, status) => {
    expect(healthScore(input)).toEqual({ score, status });
  });
});

describe('change against the prior period', () => {
  it.each([
    [500, 0, '+100%'],
    [0, 0, 'No change'],
    [150, 100, '+50.0%'],
    [50, 100, '-50.0%'],
    // A loss that shrinks is an improvement: the base is the magnitude.
    [-50, -100, '+50.0%'],
    [100, 100, '0.0%'],
  ])('%d against %d reads %s', (current, prior, text) => {
    expect(changeText(current, prior)).toBe(text);
  });
});

it('groups the expense mix by category, missing as Other, largest five', () => {
  const expenses = ['Travel', 'Rent', 'Travel', undefined, 'A', 'B', 'C'].map((category, i) => ({ category, amount: (i + 1) * 10 }));
  expect(topExpenseCategories(expenses)).toEqual([
    { category: 'C', amount: 70, percent: 25 },
    { category: 'B', amount: 60, percent: 21 },
    { category: 'A', amount: 50, percent: 18 },
    { category: 'Travel', amount: 40, percent: 14 },
    { category: 'Other', amount: 40, percent: 14 },
  ]);
});
