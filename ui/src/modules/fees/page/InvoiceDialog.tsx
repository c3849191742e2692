import { MenuItem, TextField } from '@mui/material';
import { moneyValue } from '../../../ui/format/money';
import { useSchoolMoney } from '../../currencies/useSchoolMoney';
import { feeTypes, fromCatalogue, canSaveInvoice, type InvoiceForm } from '../feeForms';
import { text } from '../../../ui/format/recordText';
import type { RecordFormProps } from '../../../ui/data/recordFormProps';
import { RecordFormDialog } from '../../../ui/dialogs/RecordFormDialog';
import { studentField } from './studentField';
import type { Row } from '../../../api/answers';

export interface InvoiceDialogProps extends RecordFormProps<InvoiceForm> {
  students: readonly Row[];
  structures: readonly Row[];
}

export function InvoiceDialog({ editing, students, structures, ...dialog }: InvoiceDialogProps) {
  const money = useSchoolMoney();
  return (
    <RecordFormDialog
      {...dialog}
      title={editing ? 'Edit invoice' : 'New invoice'}
      canSave={(form) => canSaveInvoice(form, editing)}
      fields={(_, setForm) => {
        const pickCatalogue = (id: string) => {
          const structure = structures.find((row) => row._id === id);
          if (structure) setForm((current) => fromCatalogue(current, structure));
        };
        return [
          !editing && studentField<InvoiceForm>(students),
          { key: 'feeType', label: 'Type', choices: feeTypes },
          // A chooser, not a field: it copies the item and shows nothing itself.
          <TextField select fullWidth label="From catalogue" value="" onChange={(event) => pickCatalogue(event.target.value)}>
            <MenuItem value="manual">Manual</MenuItem>
            {structures.map((row) => (
              <MenuItem key={text(row._id)} value={text(row._id)}>{`${text(row.name)} · ${money(row.amount)}`}</MenuItem>
            ))}
          </TextField>,
          { key: 'amount', label: 'Amount', type: 'number', required: true, money: true, positive: true, apply: (current, value) => ({ ...current, amount: moneyValue(value) }) },
          { key: 'paidAmount', label: 'Paid', type: 'number', money: true, apply: (current, value) => ({ ...current, paidAmount: moneyValue(value) }) },
          { key: 'dueDate', label: 'Due date', type: 'date' },
          { key: 'description', label: 'Description' },
        ];
      }}
    />
  );
}
