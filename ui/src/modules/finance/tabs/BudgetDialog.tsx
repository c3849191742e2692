// Creating or editing a budget: an amount for one expense category over a
// window of days.
import { useState } from 'react';
import type { RecordFormProps } from '../../../ui/data/recordFormProps';
import { capitalise } from '../../../ui/format/recordText';
import { FormDialog } from '../../../ui/dialogs/FormDialog';
import { FormFields } from '../../../ui/forms/FormFields';
import { budgetPeriods, budgetStatuses, canSaveBudget, categoryChoices, type BudgetForm } from './financeForms';

export function BudgetDialog({ editing, initial, busy, failure, onSave, onClose }: RecordFormProps<BudgetForm>) {
  const [form, setForm] = useState(initial);
  // A stored status or category the lists do not know stays choosable.
  const statuses = budgetStatuses.some(([value]) => value === form.status) ? budgetStatuses : [[form.status, capitalise(form.status)] as const, ...budgetStatuses];
  return (
    <FormDialog title={editing ? 'Edit budget' : 'New budget'} saving={busy} canSave={canSaveBudget(form)} failure={failure} onSave={() => onSave(form)} onClose={onClose}>
      <FormFields
        form={form}
        onChange={setForm}
        fields={[
          { key: 'name', label: 'Name', required: true },
          { key: 'category', label: 'Category', choices: categoryChoices(form.category), helperText: 'Expenses of this category count against the budget' },
          [
            { key: 'period', label: 'Period', choices: budgetPeriods.map((period) => [period, capitalise(period)] as const) },
            { key: 'amount', label: 'Amount', type: 'number', required: true },
          ],
          [{ key: 'startDate', label: 'Start date', type: 'date', required: true }, { key: 'endDate', label: 'End date', type: 'date', required: true }],
          { key: 'status', label: 'Status', choices: statuses },
          { key: 'department', label: 'Department' },
          { key: 'description', label: 'Description' },
        ]}
      />
    </FormDialog>
  );
}
