import { MenuItem, Stack, TextField } from '@mui/material';
import { useState } from 'react';
import { FormDialog } from '../../../ui/dialogs/FormDialog';
import { StudentChoice } from '../../welfare/StudentChoice';
import type { StudentRecordDialogProps } from '../../welfare/StudentRecordDialog';
import { canSaveHealth, healthTypes, type HealthForm } from '../healthForms';

export type HealthDialogProps = StudentRecordDialogProps<HealthForm>;

const severities = [['low', 'Low'], ['medium', 'Medium'], ['high', 'High'], ['critical', 'Critical']] as const;
const dateLabel = { inputLabel: { shrink: true } };

export function HealthDialog({ editing, initial, students, saving, failure, onSave, onClose }: HealthDialogProps) {
  const [form, setForm] = useState(initial);
  const field = (key: keyof HealthForm, label: string, extra: Record<string, unknown> = {}) => (
    <TextField fullWidth label={label} value={form[key]} onChange={(event) => setForm((old) => ({ ...old, [key]: event.target.value }))} {...extra} />
  );

  return (
    <FormDialog
      title={editing ? 'Edit health record' : 'New health record'} saving={saving} canSave={canSaveHealth(form)} saveLabel={editing ? 'Save changes' : 'Create record'}
      failure={failure} onSave={() => onSave(form)} onClose={onClose}
    >
      <StudentChoice students={students} value={form.studentId} onChange={(studentId) => setForm((old) => ({ ...old, studentId }))} required />
      <Stack direction="row" spacing={2}>
        {field('recordDate', 'Date', { type: 'date', slotProps: dateLabel })}
        {field('type', 'Type', { select: true, children: healthTypes.map(([value, label]) => <MenuItem key={value} value={value}>{label}</MenuItem>) })}
      </Stack>
      {field('title', 'Title', { required: true })}
      {field('diagnosis', 'Diagnosis / condition')}
      {field('treatment', 'Treatment')}
      <Stack direction="row" spacing={2}>
        {field('medication', 'Medication')}
        {field('allergy', 'Allergy')}
      </Stack>
      <Stack direction="row" spacing={2}>
        {field('vaccineName', 'Vaccine')}
        {field('dose', 'Dose')}
        {field('nextDueDate', 'Next due', { type: 'date', slotProps: dateLabel })}
      </Stack>
      <Stack direction="row" spacing={2}>
        {field('provider', 'Provider')}
        {field('severity', 'Severity', { select: true, children: severities.map(([value, label]) => <MenuItem key={value} value={value}>{label}</MenuItem>) })}
      </Stack>
      {field('notes', 'Notes', { multiline: true, minRows: 2 })}
    </FormDialog>
  );
}
