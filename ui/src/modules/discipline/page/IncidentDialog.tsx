import { Checkbox, FormControlLabel } from '@mui/material';
import type { RecordDialog } from '../../../ui/data/useRecordDialog';
import { typedNumber } from '../../../ui/format/numbers';
import { severityChoices } from '../../welfare/recordFields';
import { StudentChoice } from '../../welfare/StudentChoice';
import { StudentRecordDialog } from '../../welfare/StudentRecordDialog';
import { canSaveIncident, incidentPayload, incidentTypes, type IncidentForm } from '../incidentForms';
import type { Row } from '../../../api/answers';

const statuses = [['open', 'Open'], ['resolved', 'Resolved'], ['appealed', 'Appealed']] as const;

export function IncidentDialog({ dialog, students }: { dialog: RecordDialog<IncidentForm>; students: readonly Row[] }) {
  return (
    <StudentRecordDialog
      dialog={dialog} titles={{ new: 'New incident', edit: 'Edit incident' }} canSave={canSaveIncident} payload={incidentPayload}
      fields={(form, setForm) => [
        <StudentChoice students={students} value={form.studentId} onChange={(studentId) => setForm((old) => ({ ...old, studentId }))} required />,
        [{ key: 'incidentDate', label: 'Incident date', type: 'date' }, { key: 'type', label: 'Type', choices: incidentTypes }],
        [
          { key: 'severity', label: 'Severity', choices: severityChoices },
          { key: 'status', label: 'Status', choices: statuses },
          { key: 'points', label: 'Points', type: 'number', helperText: 'Blank = default by type', apply: (old, value) => ({ ...old, points: typedNumber(value) }) },
        ],
        { key: 'description', label: 'Description', required: true, minRows: 2 },
        { key: 'actionTaken', label: 'Action taken' },
        [{ key: 'location', label: 'Location' }, { key: 'reportedBy', label: 'Reported by' }],
        { key: 'parentMeetingDate', label: 'Parent meeting date', type: 'date' },
        { key: 'notes', label: 'Notes', minRows: 2 },
      ]}
      after={(form, setForm) => (
        <FormControlLabel
          control={<Checkbox checked={form.parentNotified} onChange={(event) => setForm((old) => ({ ...old, parentNotified: event.target.checked }))} />}
          label="Parent / guardian notified"
        />
      )}
    />
  );
}
