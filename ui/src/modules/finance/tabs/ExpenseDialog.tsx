// Recording or editing an expense; either way it waits for approval. The
// amount is in the expense's currency: the school's for a new one, shown
// beside it, and saved only once the school's currency is known.
import { Checkbox, FormControlLabel } from '@mui/material';
import type { RecordFormProps } from '../../../ui/data/recordFormProps';
import { capitalise } from '../../../ui/format/recordText';
import { RecordFormDialog } from '../../../ui/dialogs/RecordFormDialog';
import { useCurrency } from '../../currencies/CurrencyProvider';
import { useSchoolCurrencyGate } from '../../currencies/useSchoolCurrencyGate';
import { canSaveExpense, categoryChoices, recurringFrequencies, type ExpenseForm } from './financeForms';

export function ExpenseDialog({ editing, ...dialog }: RecordFormProps<ExpenseForm>) {
  const { defaultCurrency, loading } = useCurrency();
  const schoolCurrency = useSchoolCurrencyGate();
  // An edit keeps the expense's own currency; a new one takes the school's.
  const currencyReady = editing ? !loading : schoolCurrency.ready;
  return (
    <RecordFormDialog
      {...dialog}
      failure={dialog.failure ?? (editing ? null : schoolCurrency.refusal)}
      title={editing ? 'Edit expense' : 'Record expense'}
      canSave={(form) => currencyReady && canSaveExpense(form)}
      fields={(form, setForm) => [
        { key: 'category', label: 'Category', choices: categoryChoices(form.category) },
        { key: 'description', label: 'Description' },
        { key: 'amount', label: `Amount (${form.currency || defaultCurrency})`, type: 'number', required: true, money: true },
        { key: 'date', label: 'Date', type: 'date', required: true },
        <FormControlLabel control={<Checkbox checked={form.isRecurring} onChange={(e) => setForm({ ...form, isRecurring: e.target.checked })} />} label="Recurring expense" />,
        form.isRecurring && { key: 'recurringFrequency', label: 'Frequency', choices: recurringFrequencies.map((frequency) => [frequency, capitalise(frequency)] as const) },
      ]}
    />
  );
}
