import { Checkbox, FormControlLabel, MenuItem, Stack, TextField } from '@mui/material';
import { useState } from 'react';
import { FormDialog } from '../../../ui/dialogs/FormDialog';
import { StudentChoice } from '../../welfare/StudentChoice';
import type { StudentRecordDialogProps } from '../../welfare/StudentRecordDialog';
import { canSaveIncident, incidentTypes, type IncidentForm } from '../incidentForms';

export type IncidentDialogProps = StudentRecordDialogProps<IncidentForm>;

const severities = [['low', 'Low'], ['medium', 'Medium'], ['high', 'High'], ['critical', 'Critical']] as const;
const statuses = [['open', 'Open'], ['resolved', 'Resolved'], ['appealed', 'Appealed']] as const;
const dateLabel = { inputLabel: { shrink: true } };

export function IncidentDialog({ editing, initial, students, saving, failure, onSave, onClose }: IncidentDialogProps) {
  const [form, setForm] = useState(initial);
  const set = (key: keyof IncidentForm) => (event: { target: { value: string } }) => setForm((old) => ({ ...old, [key]: event.target.value }));
  const setPoints = (value: string) => setForm((old) => ({ ...old, points: value === '' ? null : Number(value) }));

  return (
    <FormDialog
      title={editing ? 'Edit incident' : 'New incident'} saving={saving} canSave={canSaveIncident(form)} saveLabel={editing ? 'Save changes' : 'Create record'}
      failure={failure} onSave={() => onSave(form)} onClose={onClose}
    >
      <StudentChoice students={students} value={form.studentId} onChange={(studentId) => setForm((old) => ({ ...old, studentId }))} required />
      <Stack direction="row" spacing={2}>
        <TextField fullWidth type="date" label="Incident date" value={form.incidentDate} onChange={set('incidentDate')} slotProps={dateLabel} />
        <TextField fullWidth select label="Type" value={form.type} onChange={set('type')}>
          {incidentTypes.map(([value, label]) => <MenuItem key={value} value={value}>{label}</MenuItem>)}
        </TextField>
      </Stack>
      <Stack direction="row" spacing={2}>
        <TextField fullWidth select label="Severity" value={form.severity} onChange={set('severity')}>
          {severities.map(([value, label]) => <MenuItem key={value} value={value}>{label}</MenuItem>)}
        </TextField>
        <TextField fullWidth select label="Status" value={form.status} onChange={set('status')}>
          {statuses.map(([value, label]) => <MenuItem key={value} value={value}>{label}</MenuItem>)}
        </TextField>
        <TextField fullWidth type="number" label="Points" helperText="Blank = default by type" value={form.points ?? ''} onChange={(event) => setPoints(event.target.value)} />
      </Stack>
      <TextField required multiline minRows={2} label="Description" value={form.description} onChange={set('description')} />
      <TextField label="Action taken" value={form.actionTaken} onChange={set('actionTaken')} />
      <Stack direction="row" spacing={2}>
        <TextField fullWidth label="Location" value={form.location} onChange={set('location')} />
        <TextField fullWidth label="Reported by" value={form.reportedBy} onChange={set('reportedBy')} />
      </Stack>
      <TextField type="date" label="Parent meeting date" value={form.parentMeetingDate} onChange={set('parentMeetingDate')} slotProps={dateLabel} />
      <TextField multiline minRows={2} label="Notes" value={form.notes} onChange={set('notes')} />
      <FormControlLabel
        control={<Checkbox checked={form.parentNotified} onChange={(event) => setForm((old) => ({ ...old, parentNotified: event.target.checked }))} />}
        label="Parent / guardian notified"
      />
    </FormDialog>
  );
}
