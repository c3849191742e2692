import { TextField } from '@mui/material';
import { useState } from 'react';
import { typedNumber } from '../../../ui/format/numbers';
import { canSaveScholarship, type ScholarshipForm } from '../feeForms';
import type { RecordFormProps } from '../../../ui/data/recordFormProps';
import { RecordFormDialog } from '../../../ui/dialogs/RecordFormDialog';
import { studentField } from './studentField';
import type { Row } from '../../../api/answers';

export interface ScholarshipDialogProps extends RecordFormProps<ScholarshipForm> {
  students: readonly Row[];
}

const statuses = [['active', 'Active'], ['expired', 'Expired'], ['revoked', 'Revoked']] as const;

export function ScholarshipDialog({ editing, students, ...dialog }: ScholarshipDialogProps) {
  // What is typed in the number fields, so an emptied field stays empty.
  const [percent, setPercent] = useState(dialog.initial.percent === null ? '' : String(dialog.initial.percent));
  const [amount, setAmount] = useState(dialog.initial.amount === null ? '' : String(dialog.initial.amount));
  return (
    <RecordFormDialog
      {...dialog}
      title={editing ? 'Edit scholarship' : 'Add scholarship'}
      canSave={(form) => canSaveScholarship(form, editing)}
      fields={(_, setForm) => [
        !editing && studentField<ScholarshipForm>(students),
        { key: 'name', label: 'Award name', required: true },
        <TextField fullWidth type="number" label="Percent" value={percent} onChange={(event) => { setPercent(event.target.value); setForm((form) => ({ ...form, percent: typedNumber(event.target.value) })); }} />,
        <TextField fullWidth type="number" label="Fixed amount" value={amount} onChange={(event) => { setAmount(event.target.value); setForm((form) => ({ ...form, amount: typedNumber(event.target.value) })); }} />,
        { key: 'sponsor', label: 'Sponsor' },
        { key: 'status', label: 'Status', choices: statuses },
      ]}
    />
  );
}
