import { useState } from 'react';
import { FormDialog } from '../../../ui/dialogs/FormDialog';
import { FormFields } from '../../../ui/forms/FormFields';
import { StudentChoice } from '../../welfare/StudentChoice';
import type { StudentRecordDialogProps } from '../../welfare/StudentRecordDialog';
import { canSaveSecurity, securityKinds, type SecurityForm } from '../securityForms';

export type SecurityDialogProps = StudentRecordDialogProps<SecurityForm>;

export function SecurityDialog({ editing, initial, students, saving, failure, onSave, onClose }: SecurityDialogProps) {
  const [form, setForm] = useState(initial);
  const { kind } = form;

  return (
    <FormDialog
      title={editing ? 'Edit record' : 'New security record'} saving={saving} canSave={canSaveSecurity(form)} saveLabel={editing ? 'Save changes' : 'Create record'}
      failure={failure} onSave={() => onSave(form)} onClose={onClose}
    >
      <FormFields form={form} onChange={setForm} fields={[
        { key: 'kind', label: 'Kind', choices: securityKinds },
        { key: 'eventAt', label: 'Date & time', type: 'datetime-local' },
        kind !== 'visitor' && (
          <StudentChoice
            students={students}
            value={form.studentId}
            onChange={(studentId) => setForm((old) => ({ ...old, studentId }))}
            required={kind === 'id_card'}
            noneLabel="None"
          />
        ),
        ...(kind === 'visitor' ? [
          { key: 'visitorName', label: 'Visitor name', required: true },
          { key: 'hostName', label: 'Host / purpose' },
          { key: 'purpose', label: 'Purpose' },
        ] as const : []),
        (kind === 'gate_log' || kind === 'scan') && [
          { key: 'direction', label: 'Direction', choices: [['in', 'In'], ['out', 'Out']] },
          { key: 'gate', label: 'Gate' },
          { key: 'scanMethod', label: 'Method', choices: [['manual', 'Manual'], ['qr', 'QR'], ['rfid', 'RFID']] },
        ],
        kind === 'id_card' && [
          { key: 'cardNumber', label: 'Card number (auto if blank)' },
          { key: 'status', label: 'Status', choices: [['active', 'Active'], ['lost', 'Lost'], ['revoked', 'Revoked']] },
        ],
        { key: 'notes', label: 'Notes', minRows: 2 },
      ]} />
    </FormDialog>
  );
}
