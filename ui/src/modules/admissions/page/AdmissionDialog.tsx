import { TextField, Typography } from '@mui/material';
import type { RecordDialog } from '../../../ui/data/useRecordDialog';
import { EditedRecordDialog } from '../../../ui/dialogs/RecordFormDialog';
import { genderChoices } from '../../school/page/studentForm';
import { useLevelMeta, useSchoolLevel } from '../../school/level/SchoolLevelProvider';
import { admissionPayload, canSaveAdmission, type AdmissionForm } from '../admissionForms';

const decisionOptions = [['pending', 'Pending'], ['interview', 'Interview'], ['waitlisted', 'Waitlisted'], ['accepted', 'Accepted'], ['rejected', 'Rejected']] as const;

/** An application's dialog; an enrolled applicant's application only shows. */
export function AdmissionDialog({ dialog }: { dialog: RecordDialog<AdmissionForm> }) {
  const { guardianLabel } = useLevelMeta();
  const { activeLevel } = useSchoolLevel();
  const editing = dialog.mode === 'edit';
  return (
    <EditedRecordDialog
      dialog={dialog} title={editing ? 'Edit application' : 'New application'} saveLabel={editing ? 'Save' : 'Create pending'}
      locked={editing && dialog.editing?.form.status === 'enrolled'} canSave={canSaveAdmission}
      payload={(form) => admissionPayload(form, activeLevel, editing)}
      intro={!editing && (
        <Typography variant="body2" color="text.secondary">
          New applications are created as <strong>Pending</strong>. Use Accept or Reject on the applications list to make a decision.
        </Typography>
      )}
      fields={(form) => [
        [{ key: 'firstName', label: 'First name', required: true }, { key: 'lastName', label: 'Last name', required: true }],
        [{ key: 'dateOfBirth', label: 'Date of birth', type: 'date' }, { key: 'gender', label: 'Gender', choices: genderChoices }],
        { key: 'guardianName', label: `${guardianLabel} name` },
        [{ key: 'guardianPhone', label: 'Guardian phone' }, { key: 'guardianEmail', label: 'Guardian email' }],
        { key: 'previousSchool', label: 'Previous school' },
        { key: 'programApplied', label: 'Program / grade applied' },
        [
          // A new application is pending until decided on the list; an enrolled one keeps its status.
          editing
            ? { key: 'status', label: 'Status', choices: form.status === 'enrolled' ? [...decisionOptions, ['enrolled', 'Enrolled']] : decisionOptions }
            : <TextField fullWidth label="Status" value="Pending (decision after create)" slotProps={{ input: { readOnly: true } }} />,
          { key: 'interviewDate', label: 'Interview date', type: 'date' },
        ],
        { key: 'notes', label: 'Notes', minRows: 2 },
      ]}
    />
  );
}
