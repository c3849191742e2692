// Recording or editing an expense; either way it waits for approval.
import { Checkbox, FormControlLabel, MenuItem, TextField } from '@mui/material';
import { useState } from 'react';
import type { RecordFormProps } from '../../../ui/data/recordFormProps';
import { capitalise } from '../../../ui/format/recordText';
import { FormDialog } from '../../../ui/dialogs/FormDialog';
import { canSaveExpense, expenseCategories, recurringFrequencies, type ExpenseForm } from './financeForms';

export function ExpenseDialog({ editing, initial, busy, failure, onSave, onClose }: RecordFormProps<ExpenseForm>) {
  const [form, setForm] = useState(initial);
  const put = <K extends keyof ExpenseForm>(key: K, value: ExpenseForm[K]) => setForm((current) => ({ ...current, [key]: value }));
  const categories = expenseCategories.includes(form.category as (typeof expenseCategories)[number]) ? expenseCategories : [form.category, ...expenseCategories];
  return (
    <FormDialog title={editing ? 'Edit expense' : 'Record expense'} saving={busy} canSave={canSaveExpense(form)} failure={failure} onSave={() => onSave(form)} onClose={onClose}>
      <TextField select label="Category" value={form.category} onChange={(e) => put('category', e.target.value)}>
        {categories.map((category) => <MenuItem key={category} value={category}>{category}</MenuItem>)}
      </TextField>
      <TextField label="Description" value={form.description} onChange={(e) => put('description', e.target.value)} />
      <TextField required type="number" label="Amount" value={form.amount} onChange={(e) => put('amount', e.target.value)} />
      <TextField required type="date" label="Date" value={form.date} onChange={(e) => put('date', e.target.value)} slotProps={{ inputLabel: { shrink: true } }} />
      <FormControlLabel control={<Checkbox checked={form.isRecurring} onChange={(e) => put('isRecurring', e.target.checked)} />} label="Recurring expense" />
      {form.isRecurring && (
        <TextField select label="Frequency" value={form.recurringFrequency} onChange={(e) => put('recurringFrequency', e.target.value)}>
          {recurringFrequencies.map((frequency) => <MenuItem key={frequency} value={frequency}>{capitalise(frequency)}</MenuItem>)}
        </TextField>
      )}
    </FormDialog>
  );
}
