import type { RecordDialog } from '../../../ui/data/useRecordDialog';
import { severityChoices } from '../../welfare/recordFields';
import { StudentChoice } from '../../welfare/StudentChoice';
import { StudentRecordDialog } from '../../welfare/StudentRecordDialog';
import { canSaveHealth, healthPayload, healthTypes, type HealthForm } from '../healthForms';
import type { Row } from '../../../api/answers';

export function HealthDialog({ dialog, students }: { dialog: RecordDialog<HealthForm>; students: readonly Row[] }) {
  return (
    <StudentRecordDialog
      dialog={dialog} titles={{ new: 'New health record', edit: 'Edit health record' }} canSave={canSaveHealth} payload={healthPayload}
      fields={(form, setForm) => [
        <StudentChoice students={students} value={form.studentId} onChange={(studentId) => setForm((old) => ({ ...old, studentId }))} required />,
        [{ key: 'recordDate', label: 'Date', type: 'date' }, { key: 'type', label: 'Type', choices: healthTypes }],
        { key: 'title', label: 'Title', required: true },
        { key: 'diagnosis', label: 'Diagnosis / condition' },
        { key: 'treatment', label: 'Treatment' },
        [{ key: 'medication', label: 'Medication' }, { key: 'allergy', label: 'Allergy' }],
        [{ key: 'vaccineName', label: 'Vaccine' }, { key: 'dose', label: 'Dose' }, { key: 'nextDueDate', label: 'Next due', type: 'date' }],
        [{ key: 'provider', label: 'Provider' }, { key: 'severity', label: 'Severity', choices: severityChoices }],
        { key: 'notes', label: 'Notes', minRows: 2 },
      ]}
    />
  );
}
