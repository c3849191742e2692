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
  // An emptied number field stays empty: it holds no number (null).
  return (
    <RecordFormDialog
      {...dialog}
      title={editing ? 'Edit scholarship' : 'Add scholarship'}
      canSave={(form) => canSaveScholarship(form, editing)}
      fields={() => [
        !editing && studentField<ScholarshipForm>(students),
        { key: 'name', label: 'Award name', required: true },
        { key: 'percent', label: 'Percent', type: 'number', min: 0, max: 100, apply: (form, value) => ({ ...form, percent: typedNumber(value) }) },
        { key: 'amount', label: 'Fixed amount', type: 'number', money: true, apply: (form, value) => ({ ...form, amount: typedNumber(value) }) },
        { key: 'sponsor', label: 'Sponsor' },
        { key: 'status', label: 'Status', choices: statuses },
      ]}
    />
  );
}
