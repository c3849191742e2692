// Creating or editing a budget: an amount for one expense category over a
// window of days.
import type { RecordFormProps } from '../../../ui/data/recordFormProps';
import { capitalise } from '../../../ui/format/recordText';
import { RecordFormDialog } from '../../../ui/dialogs/RecordFormDialog';
import { budgetPeriods, budgetStatuses, canSaveBudget, categoryChoices, type BudgetForm } from './financeForms';

/** A stored status or category the lists do not know stays choosable. */
const statusChoices = (status: string) => (budgetStatuses.some(([value]) => value === status) ? budgetStatuses : [[status, capitalise(status)] as const, ...budgetStatuses]);

export function BudgetDialog({ editing, ...dialog }: RecordFormProps<BudgetForm>) {
  return (
    <RecordFormDialog
      {...dialog}
      title={editing ? 'Edit budget' : 'New budget'}
      canSave={canSaveBudget}
      fields={(form) => [
        { key: 'name', label: 'Name', required: true },
        { key: 'category', label: 'Category', choices: categoryChoices(form.category), helperText: 'Expenses of this category count against the budget' },
        [
          { key: 'period', label: 'Period', choices: budgetPeriods.map((period) => [period, capitalise(period)] as const) },
          { key: 'amount', label: 'Amount', type: 'number', required: true, money: true },
        ],
        [{ key: 'startDate', label: 'Start date', type: 'date', required: true }, { key: 'endDate', label: 'End date', type: 'date', required: true }],
        { key: 'status', label: 'Status', choices: statusChoices(form.status) },
        { key: 'department', label: 'Department' },
        { key: 'description', label: 'Description' },
      ]}
    />
  );
}
