import { MenuItem, TextField } from '@mui/material';
import { useState } from 'react';
import { formatUsd, moneyValue } from '../../../ui/format/money';
import { feeTypes, fromCatalogue, canSaveInvoice, type InvoiceForm } from '../feeForms';
import { text, type Row } from '../../../ui/format/recordText';
import type { RecordFormProps } from '../../../ui/data/recordFormProps';
import { FormDialog } from '../../../ui/dialogs/FormDialog';
import { FormFields } from '../../../ui/forms/FormFields';
import { studentField } from './studentField';

export interface InvoiceDialogProps extends RecordFormProps<InvoiceForm> {
  students: readonly Row[];
  structures: readonly Row[];
}

/** Mounted only while open, so each opening starts from `initial`. */
export function InvoiceDialog({ editing, initial, students, structures, busy, failure, onSave, onClose }: InvoiceDialogProps) {
  const [form, setForm] = useState(initial);
  const pickCatalogue = (id: string) => {
    const structure = structures.find((row) => row._id === id);
    if (structure) setForm((current) => fromCatalogue(current, structure));
  };
  return (
    <FormDialog
      title={editing ? 'Edit invoice' : 'New invoice'}
      saving={busy}
      canSave={canSaveInvoice(form, editing)}
      failure={failure}
      onSave={() => onSave(form)}
      onClose={onClose}
    >
      <FormFields
        form={form}
        onChange={setForm}
        fields={[
          !editing && studentField<InvoiceForm>(students),
          { key: 'feeType', label: 'Type', choices: feeTypes },
          // A chooser, not a field: it copies the item and shows nothing itself.
          <TextField select fullWidth label="From catalogue" value="" onChange={(event) => pickCatalogue(event.target.value)}>
            <MenuItem value="manual">Manual</MenuItem>
            {structures.map((row) => (
              <MenuItem key={text(row._id)} value={text(row._id)}>{`${text(row.name)} · ${formatUsd(row.amount)}`}</MenuItem>
            ))}
          </TextField>,
          { key: 'amount', label: 'Amount', type: 'number', required: true, apply: (current, value) => ({ ...current, amount: moneyValue(value) }) },
          { key: 'paidAmount', label: 'Paid', type: 'number', apply: (current, value) => ({ ...current, paidAmount: moneyValue(value) }) },
          { key: 'dueDate', label: 'Due date', type: 'date' },
          { key: 'description', label: 'Description' },
        ]}
      />
    </FormDialog>
  );
}
