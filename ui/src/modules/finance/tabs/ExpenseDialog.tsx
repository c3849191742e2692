// Recording or editing an expense; either way it waits for approval.
import { Checkbox, FormControlLabel } from '@mui/material';
import { useState } from 'react';
import type { RecordFormProps } from '../../../ui/data/recordFormProps';
import { capitalise } from '../../../ui/format/recordText';
import { FormDialog } from '../../../ui/dialogs/FormDialog';
import { FormFields } from '../../../ui/forms/FormFields';
import { canSaveExpense, categoryChoices, recurringFrequencies, type ExpenseForm } from './financeForms';

export function ExpenseDialog({ editing, initial, busy, failure, onSave, onClose }: RecordFormProps<ExpenseForm>) {
  const [form, setForm] = useState(initial);
  return (
    <FormDialog title={editing ? 'Edit expense' : 'Record expense'} saving={busy} canSave={canSaveExpense(form)} failure={failure} onSave={() => onSave(form)} onClose={onClose}>
      <FormFields
        form={form}
        onChange={setForm}
        fields={[
          { key: 'category', label: 'Category', choices: categoryChoices(form.category) },
          { key: 'description', label: 'Description' },
          { key: 'amount', label: 'Amount', type: 'number', required: true },
          { key: 'date', label: 'Date', type: 'date', required: true },
          <FormControlLabel control={<Checkbox checked={form.isRecurring} onChange={(e) => setForm({ ...form, isRecurring: e.target.checked })} />} label="Recurring expense" />,
          form.isRecurring && { key: 'recurringFrequency', label: 'Frequency', choices: recurringFrequencies.map((frequency) => [frequency, capitalise(frequency)] as const) },
        ]}
      />
    </FormDialog>
  );
}
