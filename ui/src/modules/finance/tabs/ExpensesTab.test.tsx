import { fireEvent, screen, waitFor, within } from '@testing-library/react';
import { installFakeBridge } from '../../../test/fakeBridge';
import { renderPage } from '../../../test/renderPage';
import { CurrencyProvider } from '../../currencies/CurrencyProvider';
import { ExpensesTab } from './ExpensesTab';


const expenses = [
  { _id: 'e1', category: 'Travel', description: 'Bus', amount: 80, status: 'pending', date: '2024-03-05T00:00:00.000Z' },
  { _id: 'e2', category: 'Utilities', description: 'Water', amount: 40, status: 'pending', date: '2024-03-04T00:00:00.000Z' },
  { _id: 'e3', category: 'Payroll', description: 'March pay', amount: 900, status: 'approved', sourceType: 'payroll' },
];

describe('ExpensesTab', () => {
  afterEach(() => delete window.webkit);

  it('approves the selected expenses with one request each and reports the first failure', async () => {
    const { calls } = installFakeBridge({
      finance_get_expenses_by_org_cmd: () => ({ success: true, data: expenses }),
      finance_update_expense_cmd: ({ expenseId }) =>
        expenseId === 'e2' ? { success: false, error: 'Expense not found' } : { success: true, data: { ...expenses[0], status: 'approved' } },
    });
    renderPage(<ExpensesTab orgId="org-1" />);
    fireEvent.click(await screen.findByLabelText('Select Bus'));
    fireEvent.click(screen.getByLabelText('Select Water'));
    fireEvent.click(screen.getByRole('button', { name: 'Approve selected' }));
    await screen.findByText('Expense not found');
    const updates = calls.filter((c) => c.command === 'finance_update_expense_cmd').map((c) => c.args);
    expect(updates).toEqual([{ expenseId: 'e1', data: { status: 'approved' } }, { expenseId: 'e2', data: { status: 'approved' } }]);
    // A payroll expense is the payroll's to change: no edit, no approval here.
    await waitFor(() => expect(screen.getAllByRole('button', { name: 'Edit' })).toHaveLength(2));
    expect(screen.getAllByRole('button', { name: 'Delete' })).toHaveLength(2);
  });

  it('deletes an expense once the question is confirmed', async () => {
    const { calls } = installFakeBridge({
      finance_get_expenses_by_org_cmd: () => ({ success: true, data: expenses }),
      finance_delete_expense_cmd: () => ({ success: true, data: true }),
    });
    renderPage(<ExpensesTab orgId="org-1" />);
    await screen.findByText('Bus');
    fireEvent.click(screen.getAllByRole('button', { name: 'Delete' })[0]);
    const question = await screen.findByRole('dialog');
    expect(question.textContent).toContain('Delete this expense?');
    fireEvent.click(within(question).getByRole('button', { name: 'Delete' }));
    await screen.findByText('Expense deleted');
    expect(calls.filter((c) => c.command === 'finance_delete_expense_cmd').map((c) => c.args)).toEqual([{ expenseId: 'e1' }]);
  });

  it('records an expense at a rand school in rand, and edits one in the currency it was stored in', async () => {
    const { calls } = installFakeBridge({
      finance_get_finance_settings_cmd: () => ({ success: true, data: { defaultCurrency: 'ZAR', reportingCurrency: 'ZAR' } }),
      finance_get_expenses_by_org_cmd: () => ({ success: true, data: [{ ...expenses[0], currency: 'USD' }] }),
      finance_create_expense_cmd: ({ data }) => ({ success: true, data: { _id: 'e9', ...(data as object) } }),
      finance_update_expense_cmd: ({ data }) => ({ success: true, data: { ...expenses[0], ...(data as object) } }),
    });
    renderPage(<CurrencyProvider companyId="org-1"><ExpensesTab orgId="org-1" /></CurrencyProvider>);
    await screen.findByText('Bus');
    fireEvent.click(screen.getByRole('button', { name: 'Record expense' }));
    let dialog = await screen.findByRole('dialog');
    fireEvent.change(await within(dialog).findByLabelText(/^Amount \(ZAR\)/), { target: { value: '925' } });
    fireEvent.click(within(dialog).getByRole('button', { name: 'Save' }));
    await screen.findByText('Expense saved');
    expect(calls.find((c) => c.command === 'finance_create_expense_cmd')?.args.data).toMatchObject({ amount: 925, currency: 'ZAR' });

    fireEvent.click(screen.getByRole('button', { name: 'Edit' }));
    dialog = await screen.findByRole('dialog');
    fireEvent.change(within(dialog).getByLabelText(/^Amount \(USD\)/), { target: { value: '85' } });
    fireEvent.click(within(dialog).getByRole('button', { name: 'Save' }));
    await screen.findByText('Expense updated');
    const patch = calls.find((c) => c.command === 'finance_update_expense_cmd')?.args.data;
    expect(patch).toMatchObject({ amount: 85 });
    expect(patch).not.toHaveProperty('currency');
  });
});
