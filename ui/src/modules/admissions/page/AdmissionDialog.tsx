import { MenuItem, Stack, TextField, Typography } from '@mui/material';
import { useState } from 'react';
import { FormDialog } from '../../../ui/dialogs/FormDialog';
import { useLevelMeta } from '../../school/level/SchoolLevelProvider';
import { canSaveAdmission, type AdmissionForm } from '../admissionForms';

export interface AdmissionDialogProps {
  editing: boolean;
  initial: AdmissionForm;
  saving: boolean;
  failure: string | null;
  onSave: (form: AdmissionForm) => void;
  onClose: () => void;
}

const decisionOptions = [['pending', 'Pending'], ['interview', 'Interview'], ['waitlisted', 'Waitlisted'], ['accepted', 'Accepted'], ['rejected', 'Rejected']] as const;

export function AdmissionDialog({ editing, initial, saving, failure, onSave, onClose }: AdmissionDialogProps) {
  const { guardianLabel } = useLevelMeta();
  const [form, setForm] = useState(initial);
  const enrolled = editing && initial.status === 'enrolled';
  const set = (key: keyof AdmissionForm) => (event: { target: { value: string } }) => setForm((old) => ({ ...old, [key]: event.target.value }));
  const field = (key: keyof AdmissionForm, label: string, extra: Record<string, unknown> = {}) => (
    <TextField fullWidth label={label} value={form[key]} onChange={set(key)} disabled={enrolled} {...extra} />
  );
  const dateField = (key: keyof AdmissionForm, label: string) => field(key, label, { type: 'date', slotProps: { inputLabel: { shrink: true } } });

  return (
    <FormDialog
      title={editing ? 'Edit application' : 'New application'} saving={saving} canSave={canSaveAdmission(form)} saveLabel={editing ? 'Save' : 'Create pending'} showSave={!enrolled}
      failure={failure} onSave={() => onSave(form)} onClose={onClose}
    >
      {!editing && (
        <Typography variant="body2" color="text.secondary">
          New applications are created as <strong>Pending</strong>. Use Accept or Reject on the applications list to make a decision.
        </Typography>
      )}
      <Stack direction="row" spacing={2}>
        {field('firstName', 'First name', { required: true })}
        {field('lastName', 'Last name', { required: true })}
      </Stack>
      <Stack direction="row" spacing={2}>
        {dateField('dateOfBirth', 'Date of birth')}
        <TextField select fullWidth label="Gender" value={form.gender} onChange={set('gender')} disabled={enrolled}>
          <MenuItem value="">—</MenuItem>
          <MenuItem value="male">Male</MenuItem>
          <MenuItem value="female">Female</MenuItem>
          <MenuItem value="other">Other</MenuItem>
        </TextField>
      </Stack>
      {field('guardianName', `${guardianLabel} name`)}
      <Stack direction="row" spacing={2}>
        {field('guardianPhone', 'Guardian phone')}
        {field('guardianEmail', 'Guardian email')}
      </Stack>
      {field('previousSchool', 'Previous school')}
      {field('programApplied', 'Program / grade applied')}
      <Stack direction="row" spacing={2}>
        {editing ? (
          <TextField select fullWidth label="Status" value={form.status} onChange={set('status')} disabled={enrolled}>
            {decisionOptions.map(([value, label]) => <MenuItem key={value} value={value}>{label}</MenuItem>)}
            {form.status === 'enrolled' && <MenuItem value="enrolled">Enrolled</MenuItem>}
          </TextField>
        ) : (
          <TextField fullWidth label="Status" value="Pending (decision after create)" slotProps={{ input: { readOnly: true } }} />
        )}
        {dateField('interviewDate', 'Interview date')}
      </Stack>
      {field('notes', 'Notes', { multiline: true, minRows: 2 })}
    </FormDialog>
  );
}
