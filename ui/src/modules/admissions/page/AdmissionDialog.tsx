import { TextField, Typography } from '@mui/material';
import { useState } from 'react';
import { FormDialog } from '../../../ui/dialogs/FormDialog';
import { FormFields } from '../../../ui/forms/FormFields';
import { genderChoices } from '../../school/page/studentForm';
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
      <FormFields form={form} onChange={setForm} disabled={enrolled} fields={[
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
      ]} />
    </FormDialog>
  );
}
