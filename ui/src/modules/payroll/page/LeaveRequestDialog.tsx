// The HR page's leave form: employee, type, start and end, reason.
import { MenuItem, Stack, TextField } from '@mui/material';
import { FormDialog } from '../../../ui/dialogs/FormDialog';
import { useState } from 'react';
import type { JsonObject } from '../../../api/commands.generated';
import { leaveDays, todayStamp, type HrMemberRow } from '../payrollFigures';

export const leaveTypes = ['Annual', 'Sick', 'Personal', 'Maternity', 'Paternity', 'Unpaid'] as const;

const localDay = (text: string) => new Date(`${text}T00:00:00`);

function freshForm() {
  const today = new Date();
  const tomorrow = new Date(today.getTime() + 86_400_000);
  return { employeeId: '', leaveType: 'Annual', start: todayStamp(today), end: todayStamp(tomorrow), reason: '' };
}

/** The stored request: dates as ISO date-times, days counted both ends included. */
export function leavePayload(form: ReturnType<typeof freshForm>, now = new Date()): JsonObject {
  const start = localDay(form.start);
  const end = localDay(form.end);
  return {
    employeeId: form.employeeId,
    leaveType: form.leaveType,
    status: 'Pending',
    startDate: start.toISOString(),
    endDate: end.toISOString(),
    days: leaveDays(start, end),
    reason: form.reason.trim() || 'Leave request',
    submittedDate: now.toISOString(),
  };
}

export interface LeaveRequestDialogProps {
  /** The page draws the dialog only while it is open, so each opening starts from a fresh form. */
  open?: boolean;
  members: HrMemberRow[];
  onClose: () => void;
  onSubmit: (payload: JsonObject) => Promise<string | null>;
}

export function LeaveRequestDialog({ open = true, members, onClose, onSubmit }: LeaveRequestDialogProps) {
  const [form, setForm] = useState(freshForm);
  const [problem, setProblem] = useState<string | null>(null);
  const set = (key: keyof ReturnType<typeof freshForm>) => (event: { target: { value: string } }) => setForm((old) => ({ ...old, [key]: event.target.value }));

  const submit = async () => {
    if (!form.employeeId || !form.start || !form.end) {
      setProblem('Employee and dates are required');
      return;
    }
    setProblem(await onSubmit(leavePayload(form)));
  };

  return (
    <FormDialog
      open={open} title="New leave request" saveLabel="Submit" saving={false} canSave failure={problem} onClose={onClose} onSave={() => void submit()}
    >
      <TextField select label="Employee" value={form.employeeId} onChange={set('employeeId')}>
        {members.map((member) => <MenuItem key={member.id} value={member.id}>{member.name}</MenuItem>)}
      </TextField>
      <TextField select label="Leave type" value={form.leaveType} onChange={set('leaveType')}>
        {leaveTypes.map((type) => <MenuItem key={type} value={type}>{type}</MenuItem>)}
      </TextField>
      <Stack direction="row" spacing={1.5}>
        <TextField label="Start" type="date" value={form.start} onChange={set('start')} slotProps={{ inputLabel: { shrink: true } }} fullWidth />
        <TextField label="End" type="date" value={form.end} onChange={set('end')} slotProps={{ inputLabel: { shrink: true } }} fullWidth />
      </Stack>
      <TextField label="Reason" multiline minRows={2} value={form.reason} onChange={set('reason')} />
    </FormDialog>
  );
}
