// The HR page's leave form: employee, type, start and end, reason.
import { FormDialog } from '../../../ui/dialogs/FormDialog';
import { FormFields } from '../../../ui/forms/FormFields';
import { useState } from 'react';
import type { JsonObject } from '../../../api/commands.generated';
import { leaveDays, type HrMemberRow } from '../payrollFigures';
import { addDays } from '../../../ui/format/days';
import { localToday } from '../../../ui/forms/dateRules';

export const leaveTypes = ['Annual', 'Sick', 'Personal', 'Maternity', 'Paternity', 'Unpaid'] as const;

const localDay = (text: string) => new Date(`${text}T00:00:00`);

function freshForm() {
  const today = new Date();
  return { employeeId: '', leaveType: 'Annual', start: localToday(today), end: localToday(addDays(today, 1)), reason: '' };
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
      <FormFields
        form={form}
        onChange={setForm}
        fields={[
          { key: 'employeeId', label: 'Employee', choices: members.map((member) => [member.id, member.name] as const) },
          { key: 'leaveType', label: 'Leave type', choices: leaveTypes.map((type) => [type, type] as const) },
          [{ key: 'start', label: 'Start', type: 'date' }, { key: 'end', label: 'End', type: 'date' }],
          { key: 'reason', label: 'Reason', minRows: 2 },
        ]}
      />
    </FormDialog>
  );
}
