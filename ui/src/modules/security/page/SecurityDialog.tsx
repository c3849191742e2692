import type { RecordDialog } from '../../../ui/data/useRecordDialog';
import { StudentChoice } from '../../welfare/StudentChoice';
import { StudentRecordDialog } from '../../welfare/StudentRecordDialog';
import { canSaveSecurity, securityKinds, securityPayload, type SecurityForm } from '../securityForms';
import type { Row } from '../../../api/answers';

// The fields follow the record's kind: a visitor names no student, a gate log or scan has a direction, an ID card a number.
export function SecurityDialog({ dialog, students }: { dialog: RecordDialog<SecurityForm>; students: readonly Row[] }) {
  return (
    <StudentRecordDialog
      dialog={dialog} titles={{ new: 'New security record', edit: 'Edit record' }} canSave={canSaveSecurity} payload={securityPayload}
      fields={(form, setForm) => [
        { key: 'kind', label: 'Kind', choices: securityKinds },
        { key: 'eventAt', label: 'Date & time', type: 'datetime-local' },
        form.kind !== 'visitor' && (
          <StudentChoice
            students={students}
            value={form.studentId}
            onChange={(studentId) => setForm((old) => ({ ...old, studentId }))}
            required={form.kind === 'id_card'}
            noneLabel="None"
          />
        ),
        ...(form.kind === 'visitor' ? [
          { key: 'visitorName', label: 'Visitor name', required: true },
          { key: 'hostName', label: 'Host / purpose' },
          { key: 'purpose', label: 'Purpose' },
        ] as const : []),
        (form.kind === 'gate_log' || form.kind === 'scan') && [
          { key: 'direction', label: 'Direction', choices: [['in', 'In'], ['out', 'Out']] },
          { key: 'gate', label: 'Gate' },
          { key: 'scanMethod', label: 'Method', choices: [['manual', 'Manual'], ['qr', 'QR'], ['rfid', 'RFID']] },
        ],
        form.kind === 'id_card' && [
          { key: 'cardNumber', label: 'Card number (auto if blank)' },
          { key: 'status', label: 'Status', choices: [['active', 'Active'], ['lost', 'Lost'], ['revoked', 'Revoked']] },
        ],
        { key: 'notes', label: 'Notes', minRows: 2 },
      ]}
    />
  );
}
