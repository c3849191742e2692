// "Expenses": recording, editing, deleting, and approving or rejecting
// expenses, one by one or the selected ones together (one request each).
// Approval books an expense to the ledger; the ledger follows its edits and
// its delete.
import { Button, Checkbox, Stack } from '@mui/material';
import { useState } from 'react';
import { useCommand } from '../../../ui/data/useCommand';
import { useCommandAction } from '../../../ui/data/useCommandAction';
import { recordFormProps } from '../../../ui/data/recordFormProps';
import { useRecordDialog } from '../../../ui/data/useRecordDialog';
import { useCurrency } from '../../currencies/CurrencyProvider';
import { recordCurrency, sumAmountsIn } from '../../currencies/money';
import { useReportingMoney } from '../../currencies/useReportingMoney';
import { createExpense, deleteExpense, updateExpense } from '../api';
import { loadExpenses } from '../records';
import { FigureCard, FigureGrid } from '../../../ui/page/FigureCard';
import { FinanceTable } from '../view/FinanceTable';
import { TabHeading } from '../view/TabHeading';
import { ExpenseDialog } from './ExpenseDialog';
import { expenseFormOf, expensePayload, newExpenseForm, type ExpenseForm } from './financeForms';
import { DecisionButtons } from './DecisionButtons';
import { financeStatusColours } from './statusColours';
import { StatusChip } from '../../../ui/tone/StatusChip';
import { text } from '../../../ui/format/recordText';
import { useDateFormat } from '../../dates/DateFormatProvider';

type Decision = 'approved' | 'rejected';

/** One request per expense; the answer fails when any of them failed, with the first failure's text. */
async function decideAll(ids: readonly string[], status: Decision) {
  const answers = await Promise.all(ids.map((id) => updateExpense(id, { status })));
  const failed = answers.find((answer) => !answer?.success);
  return failed ?? { success: true };
}

export function ExpensesTab({ orgId }: { orgId: string }) {
  const { formatDay } = useDateFormat();
  const expenses = useCommand(() => loadExpenses(orgId), [orgId]);
  const rows = expenses.data ?? [];
  const { reportingCurrency, rates, defaultCurrency } = useCurrency();
  const money = useReportingMoney();
  const sumOf = (status: string) => sumAmountsIn(rows.filter((e) => e.status === status), 'amount', reportingCurrency, rates);
  const dialog = useRecordDialog<ExpenseForm>({
    create: createExpense, update: updateExpense, remove: deleteExpense, deleteQuestion: 'Delete this expense?',
    notices: { created: 'Expense saved', updated: 'Expense updated', deleted: 'Expense deleted' },
  });
  const form = recordFormProps(dialog, (expense, editing) => expensePayload(expense, orgId, editing ? undefined : defaultCurrency));
  const [selected, setSelected] = useState<string[]>([]);
  const decide = useCommandAction(decideAll, { shown: 'notify', success: 'Expenses updated' });
  const pendingIds = rows.filter((row) => row.status === 'pending').map((row) => text(row._id));
  const chosen = selected.filter((id) => pendingIds.includes(id));

  const decideSelected = async (status: Decision) => {
    await decide.run(chosen, status);
    setSelected([]);
  };
  const toggle = (id: string) => setSelected((current) => (current.includes(id) ? current.filter((x) => x !== id) : [...current, id]));

  return (
    <Stack spacing={2}>
      <TabHeading title="Expenses">
        <Button disabled={chosen.length === 0 || decide.pending} onClick={() => void decideSelected('approved')}>Approve selected</Button>
        <Button color="error" disabled={chosen.length === 0 || decide.pending} onClick={() => void decideSelected('rejected')}>Reject selected</Button>
        <Button variant="contained" onClick={() => dialog.show(null, newExpenseForm())}>Record expense</Button>
      </TabHeading>
      <FigureGrid columns={3} loading={expenses.loading}>
        <FigureCard label="Approved" value={money(sumOf('approved'))} />
        <FigureCard label="Pending approval" value={money(sumOf('pending'))} tone={pendingIds.length > 0 ? 'warning' : undefined} />
        <FigureCard label="Rejected" value={money(sumOf('rejected'))} />
      </FigureGrid>
      <FinanceTable
        label="Expenses"
        rows={rows}
        loading={expenses.loading}
        emptyText="No expenses recorded yet."
        columns={[
          {
            label: 'Select',
            cell: (row) => row.status === 'pending' && (
              <Checkbox size="small" checked={selected.includes(text(row._id))} onChange={() => toggle(text(row._id))} slotProps={{ input: { 'aria-label': `Select ${text(row.description) || text(row.category)}` } }} />
            ),
          },
          { label: 'Date', cell: (row) => formatDay(row.date ?? row.createdAt) },
          { label: 'Category', cell: (row) => text(row.category) || '—' },
          { label: 'Description', cell: (row) => text(row.description) || '—' },
          { label: 'Status', cell: (row) => <StatusChip status={row.status} colours={financeStatusColours} /> },
          { label: 'Amount', align: 'right', cell: (row) => money(row.amount, recordCurrency(row)) },
          {
            label: 'Actions',
            align: 'right',
            cell: (row) => row.sourceType === 'payroll' ? 'Payroll' : (
              <Stack direction="row" gap={0.5} justifyContent="flex-end">
                {row.status === 'pending' && (
                  <DecisionButtons busy={decide.pending} onApprove={() => void decide.run([text(row._id)], 'approved')} onReject={() => void decide.run([text(row._id)], 'rejected')} />
                )}
                <Button size="small" onClick={() => dialog.show(text(row._id), expenseFormOf(row))}>Edit</Button>
                <Button size="small" color="error" onClick={() => void dialog.askRemove(text(row._id))}>Delete</Button>
              </Stack>
            ),
          },
        ]}
      />
      {form && <ExpenseDialog {...form} />}
    </Stack>
  );
}
