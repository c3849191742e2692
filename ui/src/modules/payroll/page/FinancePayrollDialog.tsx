// The record form of /finance's Payroll tab: employee, pay period and gross,
// with the Zimbabwe figures computed in the page from the gross as the native
// side would, and sent in full, so an edit stores complete, consistent
// figures. A record of another currency or country keeps its own figures: the
// form shows none for it and sends only its gross.
import { MenuItem, Stack, TextField, Typography } from '@mui/material';
import { useState } from 'react';
import type { JsonObject } from '../../../api/commands.generated';
import { FormDialog } from '../../../ui/dialogs/FormDialog';
import { formatUsd } from '../../../ui/format/money';
import { typedNumber } from '../../../ui/format/numbers';
import { AMOUNT_BOUNDS } from '../../../ui/format/money';
import { NumberField, useNumberRefusals } from '../../../ui/forms/NumberField';
import { text } from '../../../ui/format/recordText';
import { grossOf, memberOf, type HrMemberRow, type PayrollRow } from '../payrollFigures';
import { computeZwPayroll, followsZimbabweRules, zwRecordFigures } from '../zwPayroll';

export interface FinancePayrollDialogProps {
  /** The tab draws the dialog only while it is open, so each opening starts from a fresh form. */
  record: PayrollRow | null;
  members: HrMemberRow[];
  saving: boolean;
  onClose: () => void;
  /** Gets the payload; answers an error text to show, or null when saved. */
  onSave: (payload: JsonObject) => Promise<string | null>;
}

export function FinancePayrollDialog({ record, members, saving, onClose, onSave }: FinancePayrollDialogProps) {
  const [form, setForm] = useState(() => ({
    employeeId: text(record?.employeeId), payPeriod: text(record?.payPeriod), gross: record ? String(grossOf(record)) : '',
  }));
  const [problem, setProblem] = useState<string | null>(null);
  const numbers = useNumberRefusals();
  const gross = typedNumber(form.gross);
  const zw = computeZwPayroll(gross ?? 0);
  const ownFigures = record !== null && !followsZimbabweRules(record);
  const grossCurrency = ownFigures && typeof record?.currency === 'string' ? record.currency : 'USD';

  const save = async () => {
    if (!form.employeeId || !form.payPeriod || gross === null) {
      setProblem('Please fill in all required fields');
      return;
    }
    const figures = ownFigures ? { gross: zw.gross } : zwRecordFigures(zw);
    const payload: JsonObject = { employeeId: form.employeeId, ...(record ? {} : { employeeName: memberOf(members, form.employeeId)?.name ?? '' }), payPeriod: form.payPeriod, ...figures };
    setProblem(await onSave(payload));
  };

  return (
    <FormDialog
      open
      title={record ? 'Edit Payroll Record' : 'Create Payroll Record'}
      saveLabel={record ? 'Update Record' : 'Create Record'}
      saving={saving}
      canSave={!numbers.anyRefused}
      failure={problem}
      onClose={onClose}
      onSave={() => void save()}
    >
      <TextField select label="Employee" value={form.employeeId} onChange={(event) => setForm({ ...form, employeeId: event.target.value })}>
        {members.map((member) => <MenuItem key={member.id} value={member.id}>{member.name || member.email || 'Unknown'}</MenuItem>)}
      </TextField>
      <TextField label="Pay Period" placeholder="e.g., 2024-01, January 2024" value={form.payPeriod} onChange={(event) => setForm({ ...form, payPeriod: event.target.value })} helperText={record ? undefined : 'Enter the pay period (e.g., month/year format)'} />
      <NumberField label={`Gross Pay (${grossCurrency} monthly)`} bounds={AMOUNT_BOUNDS} value={form.gross} refusal={numbers.refusalOf('gross')}
        onChange={(typed, refusal) => { numbers.report('gross', refusal); setForm({ ...form, gross: typed }); }}
        helperText={record ? undefined : 'Zimbabwe statutory deductions applied automatically'} />
      {ownFigures ? (
        <Typography variant="body2">This record keeps its own deductions and net pay; only its gross pay is changed here.</Typography>
      ) : (
        <>
          <Typography variant="subtitle2">Zimbabwe deductions (auto)</Typography>
          <Stack direction="row" spacing={1.5}>
            <TextField label="PAYE + AIDS levy" value={(zw.paye + zw.aidsLevy).toFixed(2)} slotProps={{ input: { readOnly: true } }} fullWidth />
            <TextField label="NSSA (employee)" value={zw.nssaEmployee.toFixed(2)} slotProps={{ input: { readOnly: true } }} fullWidth />
          </Stack>
          <Typography fontWeight={700}>{`Calculated Net Pay: ${formatUsd(zw.net)}`}</Typography>
          <Typography variant="body2">{`Employer cost ${formatUsd(zw.employerCost)} incl. NSSA employer`}</Typography>
        </>
      )}
    </FormDialog>
  );
}
