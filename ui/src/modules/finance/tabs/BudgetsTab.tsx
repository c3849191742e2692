// "Budgets": planned spending per expense category, its approval, and the
// variance of the approved budgets against the expenses in their windows.
import { Button, Stack, Typography } from '@mui/material';
import { useCommand } from '../../../ui/data/useCommand';
import { useCommandAction } from '../../../ui/data/useCommandAction';
import { recordFormProps } from '../../../ui/data/recordFormProps';
import { useRecordDialog } from '../../../ui/data/useRecordDialog';
import { useFeedback } from '../../../ui/feedback/FeedbackProvider';
import { moneyValue } from '../../../ui/format/money';
import { useReportingMoney } from '../../currencies/useReportingMoney';
import { capitalise, orDash, text } from '../../../ui/format/recordText';
import { createBudget, deleteBudget, updateBudget, updateBudgetStatus } from '../api';
import { loadBudgets, loadBudgetVariance, type FinanceRecord } from '../records';
import { FigureCard, FigureGrid, Panel } from '../../../ui/page/FigureCard';
import { FinanceTable } from '../view/FinanceTable';
import { TabHeading } from '../view/TabHeading';
import { BudgetDialog } from './BudgetDialog';
import { budgetFormOf, budgetPayload, newBudgetForm, type BudgetForm } from './financeForms';
import { DecisionButtons } from './DecisionButtons';
import { financeStatusColours } from './statusColours';
import { StatusChip } from '../../../ui/tone/StatusChip';
import { useDateFormat } from '../../dates/DateFormatProvider';

export function BudgetsTab({ orgId }: { orgId: string }) {
  const { formatDay } = useDateFormat();
  const { confirm } = useFeedback();
  // A budget is kept in the reporting currency and its spent is converted to it.
  const money = useReportingMoney();
  const budgets = useCommand(() => loadBudgets(orgId), [orgId]);
  const variance = useCommand(() => loadBudgetVariance(orgId), [orgId]);
  const rows = budgets.data ?? [];
  const approved = variance.data ?? [];
  const dialog = useRecordDialog<BudgetForm>({
    create: createBudget, update: updateBudget, notices: { created: 'Budget saved', updated: 'Budget updated', deleted: 'Budget deleted' },
  });
  const form = recordFormProps(dialog, budgetPayload);
  const decide = useCommandAction((id: string, status: 'approved' | 'rejected') => updateBudgetStatus(id, status), {
    shown: 'notify', success: (data) => (text((data as FinanceRecord | undefined)?.status) === 'approved' ? 'Budget approved' : 'Budget rejected'),
  });
  const removal = useCommandAction(deleteBudget, { shown: 'notify', success: 'Budget deleted' });
  const totalBudgeted = approved.reduce((sum, b) => sum + moneyValue(b.amount), 0);
  const totalSpent = approved.reduce((sum, b) => sum + moneyValue(b.spent), 0);

  // The question names the budget, which the shared delete question cannot.
  const askRemove = async (budget: FinanceRecord) => {
    const name = (text(budget.name) || 'this budget');
    if (await confirm({ title: 'Delete budget', message: `Delete ${name}? This cannot be undone.`, confirmLabel: 'Delete' })) await removal.run(text(budget._id));
  };

  return (
    <Stack spacing={2}>
      <TabHeading title="Budgets">
        <Button variant="contained" onClick={() => dialog.show(null, newBudgetForm())}>New budget</Button>
      </TabHeading>
      <FigureGrid columns={3} loading={variance.loading}>
        <FigureCard label="Budgeted (approved)" value={money(totalBudgeted)} />
        <FigureCard label="Spent" value={money(totalSpent)} />
        <FigureCard label="Remaining" value={money(totalBudgeted - totalSpent)} tone={totalBudgeted - totalSpent < 0 ? 'danger' : undefined} />
      </FigureGrid>
      <FinanceTable
        label="Budgets"
        rows={rows}
        loading={budgets.loading}
        emptyText="No budgets yet. Plan spending for a category."
        columns={[
          { label: 'Name', cell: (row) => orDash(text(row.name)) },
          { label: 'Category', cell: (row) => orDash(text(row.category)) },
          { label: 'Period', cell: (row) => orDash(capitalise(row.period)) },
          { label: 'Window', cell: (row) => `${formatDay(row.startDate)} – ${formatDay(row.endDate)}` },
          { label: 'Amount', align: 'right', cell: (row) => money(row.amount) },
          { label: 'Spent', align: 'right', cell: (row) => money(row.spent) },
          { label: 'Status', cell: (row) => <StatusChip status={row.status} colours={financeStatusColours} /> },
          {
            label: 'Actions',
            align: 'right',
            cell: (row) => (
              <Stack direction="row" gap={0.5} justifyContent="flex-end">
                {row.status === 'pending_approval' && (
                  <DecisionButtons busy={decide.pending} onApprove={() => void decide.run(text(row._id), 'approved')} onReject={() => void decide.run(text(row._id), 'rejected')} />
                )}
                <Button size="small" onClick={() => dialog.show(text(row._id), budgetFormOf(row))}>Edit</Button>
                <Button size="small" color="error" onClick={() => void askRemove(row)}>Delete</Button>
              </Stack>
            ),
          },
        ]}
      />
      <Panel title="Budget variance">
        <FinanceTable
          label="Budget variance"
          rows={approved}
          loading={variance.loading}
          emptyText="No approved budgets yet."
          columns={[
            { label: 'Budget', cell: (row) => text(row.name) || orDash(text(row.category)) },
            { label: 'Budgeted', align: 'right', cell: (row) => money(row.amount) },
            { label: 'Spent', align: 'right', cell: (row) => money(row.spent) },
            {
              label: 'Variance',
              align: 'right',
              cell: (row) => <Typography variant="body2" color={moneyValue(row.variance) < 0 ? 'error' : 'success.main'}>{money(row.variance)}</Typography>,
            },
            { label: 'Variance %', align: 'right', cell: (row) => `${moneyValue(row.variancePercentage).toFixed(1)}%` },
          ]}
        />
      </Panel>
      {form && <BudgetDialog {...form} />}
    </Stack>
  );
}
