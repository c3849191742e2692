import { TextField } from '@mui/material';
import { useState } from 'react';
import { typedNumber, canSaveScholarship, type ScholarshipForm } from '../feeForms';
import { type Row } from '../../../ui/format/recordText';
import type { RecordFormProps } from '../../../ui/data/recordFormProps';
import { FormDialog } from '../../../ui/dialogs/FormDialog';
import { FormFields } from '../../../ui/forms/FormFields';
import { studentField } from './studentField';

export interface ScholarshipDialogProps extends RecordFormProps<ScholarshipForm> {
  students: readonly Row[];
}

const statuses = [['active', 'Active'], ['expired', 'Expired'], ['revoked', 'Revoked']] as const;

/** Mounted only while open, so each opening starts from `initial`. */
export function ScholarshipDialog({ editing, initial, students, busy, failure, onSave, onClose }: ScholarshipDialogProps) {
  const [form, setForm] = useState(initial);
  // What is typed in the number fields, so an emptied field stays empty.
  const [percent, setPercent] = useState(initial.percent === null ? '' : String(initial.percent));
  const [amount, setAmount] = useState(initial.amount === null ? '' : String(initial.amount));
  const put = <K extends keyof ScholarshipForm>(key: K, value: ScholarshipForm[K]) => setForm((current) => ({ ...current, [key]: value }));
  return (
    <FormDialog
      title={editing ? 'Edit scholarship' : 'Add scholarship'}
      saving={busy}
      canSave={canSaveScholarship(form, editing)}
      failure={failure}
      onSave={() => onSave(form)}
      onClose={onClose}
    >
      <FormFields
        form={form}
        onChange={setForm}
        fields={[
          !editing && studentField<ScholarshipForm>(students),
          { key: 'name', label: 'Award name', required: true },
          <TextField fullWidth type="number" label="Percent" value={percent} onChange={(event) => { setPercent(event.target.value); put('percent', typedNumber(event.target.value)); }} />,
          <TextField fullWidth type="number" label="Fixed amount" value={amount} onChange={(event) => { setAmount(event.target.value); put('amount', typedNumber(event.target.value)); }} />,
          { key: 'sponsor', label: 'Sponsor' },
          { key: 'status', label: 'Status', choices: statuses },
        ]}
      />
    </FormDialog>
  );
}
