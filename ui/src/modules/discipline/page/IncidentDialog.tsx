import { Checkbox, FormControlLabel } from '@mui/material';
import { useState } from 'react';
import { FormDialog } from '../../../ui/dialogs/FormDialog';
import { FormFields } from '../../../ui/forms/FormFields';
import { severityChoices } from '../../welfare/recordFields';
import { StudentChoice } from '../../welfare/StudentChoice';
import type { StudentRecordDialogProps } from '../../welfare/StudentRecordDialog';
import { canSaveIncident, incidentTypes, type IncidentForm } from '../incidentForms';

export type IncidentDialogProps = StudentRecordDialogProps<IncidentForm>;

const statuses = [['open', 'Open'], ['resolved', 'Resolved'], ['appealed', 'Appealed']] as const;

export function IncidentDialog({ editing, initial, students, saving, failure, onSave, onClose }: IncidentDialogProps) {
  const [form, setForm] = useState(initial);

  return (
    <FormDialog
      title={editing ? 'Edit incident' : 'New incident'} saving={saving} canSave={canSaveIncident(form)} saveLabel={editing ? 'Save changes' : 'Create record'}
      failure={failure} onSave={() => onSave(form)} onClose={onClose}
    >
      <StudentChoice students={students} value={form.studentId} onChange={(studentId) => setForm((old) => ({ ...old, studentId }))} required />
      <FormFields form={form} onChange={setForm} fields={[
        [{ key: 'incidentDate', label: 'Incident date', type: 'date' }, { key: 'type', label: 'Type', choices: incidentTypes }],
        [
          { key: 'severity', label: 'Severity', choices: severityChoices },
          { key: 'status', label: 'Status', choices: statuses },
          { key: 'points', label: 'Points', type: 'number', helperText: 'Blank = default by type', apply: (old, value) => ({ ...old, points: value === '' ? null : Number(value) }) },
        ],
        { key: 'description', label: 'Description', required: true, minRows: 2 },
        { key: 'actionTaken', label: 'Action taken' },
        [{ key: 'location', label: 'Location' }, { key: 'reportedBy', label: 'Reported by' }],
        { key: 'parentMeetingDate', label: 'Parent meeting date', type: 'date' },
        { key: 'notes', label: 'Notes', minRows: 2 },
      ]} />
      <FormControlLabel
        control={<Checkbox checked={form.parentNotified} onChange={(event) => setForm((old) => ({ ...old, parentNotified: event.target.checked }))} />}
        label="Parent / guardian notified"
      />
    </FormDialog>
  );
}
