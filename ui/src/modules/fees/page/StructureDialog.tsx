import { MenuItem, TextField } from '@mui/material';
import { useState } from 'react';
import { feeTypes, canSaveStructure, type StructureForm } from '../feeForms';
import { moneyValue } from '../../../ui/format/money';
import type { RecordFormProps } from '../../../ui/data/recordFormProps';
import { FormDialog } from '../../../ui/dialogs/FormDialog';

/** Mounted only while open, so each opening starts from `initial`. */
export function StructureDialog({ editing, initial, busy, failure, onSave, onClose }: RecordFormProps<StructureForm>) {
  const [form, setForm] = useState(initial);
  const put = <K extends keyof StructureForm>(key: K, value: StructureForm[K]) => setForm((current) => ({ ...current, [key]: value }));
  return (
    <FormDialog
      title={editing ? 'Edit fee type' : 'Add fee type'}
      saving={busy}
      canSave={canSaveStructure(form)}
      failure={failure}
      onSave={() => onSave(form)}
      onClose={onClose}
    >
      <TextField required label="Name" value={form.name} onChange={(event) => put('name', event.target.value)} />
      <TextField select label="Type" value={form.feeType} onChange={(event) => put('feeType', event.target.value)}>
        {feeTypes.map(([value, label]) => <MenuItem key={value} value={value}>{label}</MenuItem>)}
      </TextField>
      <TextField type="number" label="Amount" value={form.amount} onChange={(event) => put('amount', moneyValue(event.target.value))} />
      <TextField label="Term" value={form.term} onChange={(event) => put('term', event.target.value)} />
      <TextField label="Notes" multiline minRows={2} value={form.notes} onChange={(event) => put('notes', event.target.value)} />
    </FormDialog>
  );
}
