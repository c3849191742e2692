import { csvLine } from '../../../ui/download/downloadCsv';
import type { FinancialSummary } from '../records';
import { reportCsv, reportFileName, reportIsEmpty } from './reportCsv';

const summary: FinancialSummary = {
  invoiceRevenue: 600, posRevenue: 0, cashierRevenue: 400.5, cashierTransactions: 3, posOrders: 0, totalRevenue: 1000.5, totalExpenses: 250,
  netIncome: 750.5, accountsReceivable: 0, accountsPayable: 0, overdueInvoices: 0, pendingExpenses: 1, reportingCurrency: 'USD',
};

describe('CSV fields', () => {
  it.each([
    [['plain', 12.5, null, undefined], 'plain,12.5,,'],
    [['Smith, Jones & Co'], '"Smith, Jones & Co"'],
    [['the "north" wing'], '"the ""north"" wing"'],
    [['two\nlines', 'carriage\rreturn'], '"two\nlines","carriage\rreturn"'],
  ])('%j', (fields, line) => {
    expect(csvLine(fields)).toBe(line);
  });
});

describe('the financial report', () => {
  const invoice = { _id: 'a1', invoiceId: 'INV-7', createdAt: '2024-03-05T10:00:00.000Z', total: 600, status: 'paid', customerName: 'Moyo, T.' };
  const expense = { _id: 'e1', date: '2024-03-06T10:00:00.000Z', amount: 250, status: 'approved' };

  it('writes the summary, then one line per invoice and per expense, quoting only what needs it', () => {
    const lines = reportCsv({ rangeKey: 'all', summary, invoices: [invoice], expenses: [expense] }).split('\n');
    expect(lines).toEqual([
      'Financial Report Summary',
      'Date Range: all',
      '',
      'Metric,Value',
      'Total Revenue,1000.5',
      'Invoice Revenue,600',
      'Cashier Revenue,400.5',
      'POS Revenue,0',
      'Total Expenses,250',
      'Net Income,750.5',
      'Profit Margin,75.01%',
      '',
      'Invoices',
      'ID,Date,Amount,Status,Customer',
      'INV-7,"Mar 5, 2024",600,paid,"Moyo, T."',
      '',
      'Expenses',
      'ID,Date,Amount,Status,Category',
      'e1,"Mar 6, 2024",250,approved,N/A',
    ]);
  });

  it('has nothing to export only when there are no records and no revenue or expenses', () => {
    expect(reportIsEmpty({ rangeKey: 'all', summary: null, invoices: [], expenses: [] })).toBe(true);
    expect(reportIsEmpty({ rangeKey: 'all', summary: { ...summary, totalRevenue: 0, totalExpenses: 0 }, invoices: [], expenses: [] })).toBe(true);
    expect(reportIsEmpty({ rangeKey: 'all', summary, invoices: [], expenses: [] })).toBe(false);
    expect(reportIsEmpty({ rangeKey: 'all', summary: null, invoices: [], expenses: [expense] })).toBe(false);
  });

  it('names the file after the local day', () => {
    expect(reportFileName(new Date(2024, 0, 9, 23, 30))).toBe('financial-report-2024-01-09.csv');
  });
});
