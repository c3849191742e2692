import { MenuItem, Stack, TextField } from '@mui/material';
import { useState } from 'react';
import { FormDialog } from '../../../ui/dialogs/FormDialog';
import { StudentChoice } from '../../welfare/StudentChoice';
import type { StudentRecordDialogProps } from '../../welfare/StudentRecordDialog';
import { canSaveSecurity, securityKinds, type SecurityForm } from '../securityForms';

export type SecurityDialogProps = StudentRecordDialogProps<SecurityForm>;

const options = (pairs: readonly (readonly [string, string])[]) => pairs.map(([value, label]) => <MenuItem key={value} value={value}>{label}</MenuItem>);

export function SecurityDialog({ editing, initial, students, saving, failure, onSave, onClose }: SecurityDialogProps) {
  const [form, setForm] = useState(initial);
  const field = (key: keyof SecurityForm, label: string, extra: Record<string, unknown> = {}) => (
    <TextField fullWidth label={label} value={form[key]} onChange={(event) => setForm((old) => ({ ...old, [key]: event.target.value }))} {...extra} />
  );
  const { kind } = form;

  return (
    <FormDialog
      title={editing ? 'Edit record' : 'New security record'} saving={saving} canSave={canSaveSecurity(form)} saveLabel={editing ? 'Save changes' : 'Create record'}
      failure={failure} onSave={() => onSave(form)} onClose={onClose}
    >
      {field('kind', 'Kind', { select: true, children: options(securityKinds) })}
      {field('eventAt', 'Date & time', { type: 'datetime-local', slotProps: { inputLabel: { shrink: true } } })}
      {kind !== 'visitor' && (
        <StudentChoice
          students={students}
          value={form.studentId}
          onChange={(studentId) => setForm((old) => ({ ...old, studentId }))}
          required={kind === 'id_card'}
          noneLabel="None"
        />
      )}
      {kind === 'visitor' && (
        <>
          {field('visitorName', 'Visitor name', { required: true })}
          {field('hostName', 'Host / purpose')}
          {field('purpose', 'Purpose')}
        </>
      )}
      {(kind === 'gate_log' || kind === 'scan') && (
        <Stack direction="row" spacing={2}>
          {field('direction', 'Direction', { select: true, children: options([['in', 'In'], ['out', 'Out']]) })}
          {field('gate', 'Gate')}
          {field('scanMethod', 'Method', { select: true, children: options([['manual', 'Manual'], ['qr', 'QR'], ['rfid', 'RFID']]) })}
        </Stack>
      )}
      {kind === 'id_card' && (
        <Stack direction="row" spacing={2}>
          {field('cardNumber', 'Card number (auto if blank)')}
          {field('status', 'Status', { select: true, children: options([['active', 'Active'], ['lost', 'Lost'], ['revoked', 'Revoked']]) })}
        </Stack>
      )}
      {field('notes', 'Notes', { multiline: true, minRows: 2 })}
    </FormDialog>
  );
}
