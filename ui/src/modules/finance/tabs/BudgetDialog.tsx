// Creating or editing a budget: an amount for one expense category over a
// window of days.
import { MenuItem, Stack, TextField } from '@mui/material';
import { useState } from 'react';
import type { RecordFormProps } from '../../../ui/data/recordFormProps';
import { capitalise } from '../../../ui/format/recordText';
import { FormDialog } from '../../../ui/dialogs/FormDialog';
import { budgetPeriods, budgetStatuses, canSaveBudget, expenseCategories, type BudgetForm } from './financeForms';

export function BudgetDialog({ editing, initial, busy, failure, onSave, onClose }: RecordFormProps<BudgetForm>) {
  const [form, setForm] = useState(initial);
  const put = (key: keyof BudgetForm, value: string) => setForm((current) => ({ ...current, [key]: value }));
  const categories = expenseCategories.includes(form.category as (typeof expenseCategories)[number]) || !form.category ? expenseCategories : [form.category, ...expenseCategories];
  const statuses = budgetStatuses.some(([value]) => value === form.status) ? budgetStatuses : [[form.status, capitalise(form.status)] as const, ...budgetStatuses];
  return (
    <FormDialog title={editing ? 'Edit budget' : 'New budget'} saving={busy} canSave={canSaveBudget(form)} failure={failure} onSave={() => onSave(form)} onClose={onClose}>
      <TextField required label="Name" value={form.name} onChange={(e) => put('name', e.target.value)} />
      <TextField select label="Category" value={form.category} onChange={(e) => put('category', e.target.value)} helperText="Expenses of this category count against the budget">
        {categories.map((category) => <MenuItem key={category} value={category}>{category}</MenuItem>)}
      </TextField>
      <Stack direction="row" gap={2}>
        <TextField select label="Period" value={form.period} onChange={(e) => put('period', e.target.value)} sx={{ flex: 1 }}>
          {budgetPeriods.map((period) => <MenuItem key={period} value={period}>{capitalise(period)}</MenuItem>)}
        </TextField>
        <TextField required type="number" label="Amount" value={form.amount} onChange={(e) => put('amount', e.target.value)} sx={{ flex: 1 }} />
      </Stack>
      <Stack direction="row" gap={2}>
        <TextField required type="date" label="Start date" value={form.startDate} onChange={(e) => put('startDate', e.target.value)} slotProps={{ inputLabel: { shrink: true } }} sx={{ flex: 1 }} />
        <TextField required type="date" label="End date" value={form.endDate} onChange={(e) => put('endDate', e.target.value)} slotProps={{ inputLabel: { shrink: true } }} sx={{ flex: 1 }} />
      </Stack>
      <TextField select label="Status" value={form.status} onChange={(e) => put('status', e.target.value)}>
        {statuses.map(([value, label]) => <MenuItem key={value} value={value}>{label}</MenuItem>)}
      </TextField>
      <TextField label="Department" value={form.department} onChange={(e) => put('department', e.target.value)} />
      <TextField label="Description" value={form.description} onChange={(e) => put('description', e.target.value)} />
    </FormDialog>
  );
}
