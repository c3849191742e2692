import { useState } from 'react';
import { FormDialog } from '../../../ui/dialogs/FormDialog';
import { FormFields } from '../../../ui/forms/FormFields';
import { severityChoices } from '../../welfare/recordFields';
import { StudentChoice } from '../../welfare/StudentChoice';
import type { StudentRecordDialogProps } from '../../welfare/StudentRecordDialog';
import { canSaveHealth, healthTypes, type HealthForm } from '../healthForms';

export type HealthDialogProps = StudentRecordDialogProps<HealthForm>;

export function HealthDialog({ editing, initial, students, saving, failure, onSave, onClose }: HealthDialogProps) {
  const [form, setForm] = useState(initial);

  return (
    <FormDialog
      title={editing ? 'Edit health record' : 'New health record'} saving={saving} canSave={canSaveHealth(form)} saveLabel={editing ? 'Save changes' : 'Create record'}
      failure={failure} onSave={() => onSave(form)} onClose={onClose}
    >
      <StudentChoice students={students} value={form.studentId} onChange={(studentId) => setForm((old) => ({ ...old, studentId }))} required />
      <FormFields form={form} onChange={setForm} fields={[
        [{ key: 'recordDate', label: 'Date', type: 'date' }, { key: 'type', label: 'Type', choices: healthTypes }],
        { key: 'title', label: 'Title', required: true },
        { key: 'diagnosis', label: 'Diagnosis / condition' },
        { key: 'treatment', label: 'Treatment' },
        [{ key: 'medication', label: 'Medication' }, { key: 'allergy', label: 'Allergy' }],
        [{ key: 'vaccineName', label: 'Vaccine' }, { key: 'dose', label: 'Dose' }, { key: 'nextDueDate', label: 'Next due', type: 'date' }],
        [{ key: 'provider', label: 'Provider' }, { key: 'severity', label: 'Severity', choices: severityChoices }],
        { key: 'notes', label: 'Notes', minRows: 2 },
      ]} />
    </FormDialog>
  );
}
