import { MenuItem, TextField } from '@mui/material';
import { useState } from 'react';
import { formatUsd, moneyValue } from '../../../ui/format/money';
import { feeTypes, fromCatalogue, canSaveInvoice, type InvoiceForm } from '../feeForms';
import { text, type Row } from '../../../ui/format/recordText';
import type { RecordFormProps } from '../../../ui/data/recordFormProps';
import { FormDialog } from '../../../ui/dialogs/FormDialog';
import { StudentSelect } from './StudentSelect';

export interface InvoiceDialogProps extends RecordFormProps<InvoiceForm> {
  students: readonly Row[];
  structures: readonly Row[];
}

/** Mounted only while open, so each opening starts from `initial`. */
export function InvoiceDialog({ editing, initial, students, structures, busy, failure, onSave, onClose }: InvoiceDialogProps) {
  const [form, setForm] = useState(initial);
  const put = <K extends keyof InvoiceForm>(key: K, value: InvoiceForm[K]) => setForm((current) => ({ ...current, [key]: value }));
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
          {!editing && <StudentSelect students={students} value={form.studentId} onChange={(id) => put('studentId', id)} />}
      <TextField select label="Type" value={form.feeType} onChange={(event) => put('feeType', event.target.value)}>
        {feeTypes.map(([value, label]) => <MenuItem key={value} value={value}>{label}</MenuItem>)}
      </TextField>
          {/* A chooser, not a field: it copies the item and shows nothing itself. */}
      <TextField select label="From catalogue" value="" onChange={(event) => pickCatalogue(event.target.value)}>
        <MenuItem value="manual">Manual</MenuItem>
        {structures.map((row) => (
          <MenuItem key={text(row._id)} value={text(row._id)}>{`${text(row.name)} · ${formatUsd(row.amount)}`}</MenuItem>
        ))}
      </TextField>
      <TextField required type="number" label="Amount" value={form.amount} onChange={(event) => put('amount', moneyValue(event.target.value))} />
      <TextField type="number" label="Paid" value={form.paidAmount} onChange={(event) => put('paidAmount', moneyValue(event.target.value))} />
      <TextField type="date" label="Due date" value={form.dueDate} onChange={(event) => put('dueDate', event.target.value)} slotProps={{ inputLabel: { shrink: true } }} />
      <TextField label="Description" value={form.description} onChange={(event) => put('description', event.target.value)} />
    </FormDialog>
  );
}
