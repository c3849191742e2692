// The payroll page's record form: employee, pay period, gross and the four
// deduction parts with a live net. The native create replaces the parts and
// the net with the Zimbabwe figures (an edit is recomputed the same way), so
// where that rule applies the parts show the computed figures, read-only,
// and the form says where they come from.
import { MenuItem, Stack, TextField, Typography } from '@mui/material';
import { FormDialog } from '../../../ui/dialogs/FormDialog';
import { useState } from 'react';
import type { JsonObject } from '../../../api/commands.generated';
import { AMOUNT_BOUNDS, formatUsd, moneyValue } from '../../../ui/format/money';
import { NumberField, useNumberRefusals } from '../../../ui/forms/NumberField';
import { deductionParts, type HrMemberRow, type PayrollRow } from '../payrollFigures';
import { computeZwPayroll, followsZimbabweRules, type ZwPayroll } from '../zwPayroll';
import { usePayrollMoney } from './usePayrollMoney';
import { todayUtc } from '../../../ui/format/recordText';

const partKeys = ['tax', 'insurance', 'retirement', 'other'] as const;
const partLabels: Record<(typeof partKeys)[number], string> = { tax: 'Tax', insurance: 'Insurance', retirement: 'Retirement', other: 'Other' };

interface Form { employeeId: string; payPeriod: string; gross: string; tax: string; insurance: string; retirement: string; other: string }

const currentMonth = () => todayUtc().slice(0, 7);

function formOf(record: PayrollRow | null): Form {
  if (!record) return { employeeId: '', payPeriod: currentMonth(), gross: '', tax: '', insurance: '', retirement: '', other: '' };
  const parts = deductionParts(record);
  return {
    employeeId: typeof record.employeeId === 'string' ? record.employeeId : '',
    payPeriod: typeof record.payPeriod === 'string' ? record.payPeriod : '',
    gross: typeof record.gross === 'number' ? String(record.gross) : '',
    tax: String(parts.tax), insurance: String(parts.insurance), retirement: String(parts.retirement), other: String(parts.other),
  };
}

/** The statutory figures the saved record will carry, or null when its typed parts stand. */
function statutoryFigures(record: PayrollRow | null, gross: number): ZwPayroll | null {
  if (!followsZimbabweRules(record) || !(gross > 0)) return null;
  return computeZwPayroll(gross);
}

/** The parts a record under the Zimbabwe rules is stored with: PAYE and AIDS levy as its tax, NSSA as its insurance. */
const statutoryParts = (zw: ZwPayroll): Record<(typeof partKeys)[number], number> => ({ tax: zw.paye + zw.aidsLevy, insurance: zw.nssaEmployee, retirement: 0, other: 0 });

export interface PayrollRecordDialogProps {
  /** The page draws the dialog only while it is open, so each opening starts from a fresh form. */
  open?: boolean;
  record: PayrollRow | null;
  members: HrMemberRow[];
  saving: boolean;
  onClose: () => void;
  /** Gets the payload; answers an error text to show, or null when saved. */
  onSave: (payload: JsonObject) => Promise<string | null>;
}

export function PayrollRecordDialog({ open = true, record, members, saving, onClose, onSave }: PayrollRecordDialogProps) {
  const [form, setForm] = useState<Form>(() => formOf(record));
  const [problem, setProblem] = useState<string | null>(null);
  const { own } = usePayrollMoney();

  const set = (key: keyof Form) => (event: { target: { value: string } }) => setForm((old) => ({ ...old, [key]: event.target.value }));
  // The preview is the computation the saved record gets: a US-dollar record
  // under the Zimbabwe rules takes PAYE, AIDS levy and NSSA from its gross,
  // in place of the typed parts; any other keeps the parts typed.
  const statutory = statutoryFigures(record, moneyValue(form.gross));
  const net = statutory ? statutory.net : moneyValue(form.gross) - partKeys.reduce((total, key) => total + moneyValue(form[key]), 0);

  const numbers = useNumberRefusals();
  const number = (key: 'gross' | (typeof partKeys)[number], label: string) => (
    <NumberField key={key} label={label} bounds={AMOUNT_BOUNDS} value={form[key]} refusal={numbers.refusalOf(key)}
      onChange={(typed, refusal) => { numbers.report(key, refusal); setForm((current) => ({ ...current, [key]: typed })); }} />
  );

  const save = async () => {
    if (!form.employeeId || !form.payPeriod || !form.gross) {
      setProblem('Employee, period, and gross pay are required');
      return;
    }
    const payload: JsonObject = {
      employeeId: form.employeeId,
      payPeriod: form.payPeriod,
      gross: moneyValue(form.gross),
      deductions: { tax: moneyValue(form.tax), insurance: moneyValue(form.insurance), retirement: moneyValue(form.retirement), other: moneyValue(form.other) },
      net,
    };
    setProblem(await onSave(payload));
  };

  return (
    <FormDialog
      open={open} title={record ? 'Edit payroll record' : 'New payroll record'} saveLabel={record ? 'Save' : 'Create'} saving={saving} canSave={!numbers.anyRefused}
      failure={problem} onClose={onClose} onSave={() => void save()}
    >
      <TextField select label="Employee" value={form.employeeId} onChange={set('employeeId')}>
        {members.map((member) => <MenuItem key={member.id} value={member.id}>{member.name}</MenuItem>)}
      </TextField>
      <TextField label="Pay period (YYYY-MM)" placeholder="2026-06" value={form.payPeriod} onChange={set('payPeriod')} />
      {number('gross', 'Gross pay')}
      <Stack direction={{ xs: 'column', sm: 'row' }} spacing={1.5}>
        {partKeys.map((key) =>
          statutory ? (
            <TextField key={key} label={partLabels[key]} value={statutoryParts(statutory)[key].toFixed(2)} slotProps={{ input: { readOnly: true } }} />
          ) : (
            number(key, partLabels[key])
          ))}
      </Stack>
      <Typography fontWeight={700}>{`Net pay: ${own(record ?? {}, net)}`}</Typography>
      {statutory && (
        <Typography variant="body2" color="text.secondary">
          {`Computed from the gross pay: PAYE ${formatUsd(statutory.paye)}, AIDS levy ${formatUsd(statutory.aidsLevy)}, NSSA ${formatUsd(statutory.nssaEmployee)}. The Zimbabwe rules set these deductions; they cannot be typed.`}
        </Typography>
      )}
    </FormDialog>
  );
}
