import { budgetPayload, expenseFormOf, expensePayload, invoicePayload, newBudgetForm, newExpenseForm, newInvoiceForm, newPaymentForm, paymentCurrency, paymentPayload } from './financeForms';

const now = new Date('2024-03-10T12:00:00.000Z');

describe('finance payloads', () => {
  // The total is what the lines sent make (a line without a description is not sent): the program refuses any other.
  it('sends a draft invoice in the school\'s currency with line totals, leaves blank customer fields out and falls due in 30 days by default', () => {
    const form = { ...newInvoiceForm(), customerName: '  ', lines: [{ description: 'Hall hire', quantity: '2', unitPrice: '37.5' }, { description: ' ', quantity: '1', unitPrice: '9' }] };
    expect(invoicePayload(form, 'org-1', now, 'ZAR')).toEqual({
      orgId: 'org-1', currency: 'ZAR', lines: [{ description: 'Hall hire', quantity: 2, unitPrice: 37.5, total: 75 }], total: 75, status: 'draft', dueDate: '2024-04-09T12:00:00.000Z',
    });
  });

  it('sends a line of a fractional quantity to the cent, as the program takes only whole cents', () => {
    const form = { ...newInvoiceForm(), lines: [{ description: 'Paper', quantity: '0.5', unitPrice: '0.25' }] };
    expect(invoicePayload(form, 'org-1', now, 'ZAR')).toMatchObject({ lines: [{ quantity: 0.5, unitPrice: 0.25, total: 0.13 }], total: 0.13 });
  });

  it.each([
    [{ invoiceId: '', transactionId: ' ' }, { orgId: 'org-1', amount: 60, currency: 'ZAR', method: 'bank_transfer', status: 'pending' }],
    [{ invoiceId: 'inv-1', transactionId: 'EFT-9', status: 'completed' }, { orgId: 'org-1', invoiceId: 'inv-1', amount: 60, currency: 'ZAR', method: 'bank_transfer', status: 'completed', transactionId: 'EFT-9' }],
  ])('sends a payment from %j', (changes, payload) => {
    expect(paymentPayload({ ...newPaymentForm(), amount: '60', ...changes }, 'org-1', 'ZAR')).toEqual(payload);
  });

  it.each([
    ['', 'ZAR'],
    ['inv-usd', 'USD'],
    ['inv-eur', 'EUR'],
    ['inv-gone', 'ZAR'],
  ])('takes a payment naming %j in %s: the invoice\'s currency, else the school\'s', (invoiceId, currency) => {
    const invoices = [{ _id: 'inv-usd', total: 10 }, { _id: 'inv-eur', total: 10, currency: 'eur' }];
    expect(paymentCurrency(invoiceId, invoices, 'ZAR')).toBe(currency);
  });

  it('sends a new expense as pending in the school\'s currency, with the recurrence only when it recurs', () => {
    const form = { ...newExpenseForm(), category: 'Travel', amount: '120', date: '2024-03-05' };
    expect(expensePayload(form, 'org-1', 'ZAR')).toEqual({ orgId: 'org-1', category: 'Travel', description: '', amount: 120, date: '2024-03-05T00:00:00.000Z', status: 'pending', currency: 'ZAR' });
    expect(expensePayload({ ...form, isRecurring: true, recurringFrequency: 'weekly' }, 'org-1', 'ZAR')).toMatchObject({ isRecurring: true, recurringFrequency: 'weekly' });
  });

  it('edits an expense in the currency it was stored in: the form shows it and the patch sends none', () => {
    const form = expenseFormOf({ _id: 'e1', category: 'Travel', amount: 40, date: '2024-03-05T00:00:00.000Z', currency: 'eur' });
    expect(form.currency).toBe('EUR');
    expect(expenseFormOf({ _id: 'e2', amount: 40 }).currency).toBe('USD');
    expect(expensePayload(form, 'org-1')).not.toHaveProperty('currency');
  });

  it('closes a budget window at the end of its last day, so that day\'s expenses count', () => {
    const form = { ...newBudgetForm(now), name: 'Trips', category: 'Travel', amount: '500', startDate: '2024-03-01', endDate: '2024-03-31', status: 'pending_approval' };
    expect(budgetPayload(form)).toEqual({
      name: 'Trips', category: 'Travel', period: 'yearly', amount: 500, startDate: '2024-03-01T00:00:00.000Z', endDate: '2024-03-31T23:59:59.999Z', status: 'pending_approval',
    });
  });
});
