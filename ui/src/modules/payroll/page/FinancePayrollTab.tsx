// The Payroll tab of /finance: the one place that sends the Zimbabwe figures
// itself, computed in the page as the native side would, so an edit stores
// complete, consistent figures.
import { Button, Chip, MenuItem, Stack, TextField, Typography } from '@mui/material';
import { useState } from 'react';
import type { JsonObject } from '../../../api/commands.generated';
import { useCommand } from '../../../ui/data/useCommand';
import { useCommandAction } from '../../../ui/data/useCommandAction';
import { useDataChanges } from '../../../ui/data/DataChanges';
import { FormDialog } from '../../../ui/dialogs/FormDialog';
import { saveTextFile, csvText } from '../../../ui/download/downloadCsv';
import { useFeedback } from '../../../ui/feedback/FeedbackProvider';
import { formatUsd } from '../../../ui/format/money';
import { FilterSelect, ListToolbar } from '../../../ui/list/ListToolbar';
import { RecordTable, type RecordColumn } from '../../../ui/list/RecordTable';
import { createPayrollRecord, deletePayrollRecord, getOrgMembersForHr, getPayrollRecordsForCurrentOrg, updatePayrollRecord } from '../api';
import { deductionParts, deductionTotal, distinctEmployees, grossOf, memberOf, netOf, sum, type PayrollRow } from '../payrollFigures';
import { FigureCard, FigureGrid } from '../../../ui/page/FigureCard';
import { computeZwPayroll, followsZimbabweRules, zwRecordFigures } from '../zwPayroll';
import { payrollDeleteQuestion } from './payrollDeleteQuestion';
import { RecordButtons } from './RecordButtons';
import { usePayrollMoney } from './usePayrollMoney';
import { useDateFormat } from '../../dates/DateFormatProvider';
import { localToday } from '../../../ui/forms/dateRules';

export function FinancePayrollTab() {
  const { formatDate } = useDateFormat();
  const { notify, confirm } = useFeedback();
  const { reportChange } = useDataChanges();
  const records = useCommand<PayrollRow[]>(() => getPayrollRecordsForCurrentOrg(500), []);
  const members = useCommand(() => getOrgMembersForHr(), []);
  const [search, setSearch] = useState('');
  const [period, setPeriod] = useState('all');
  const [editing, setEditing] = useState<PayrollRow | null>(null);
  const [open, setOpen] = useState(false);
  const [form, setForm] = useState({ employeeId: '', payPeriod: '', gross: '' });
  // A refused or failed call shows the command's own text.
  const saveRecord = useCommandAction(
    (recordId: string | undefined, payload: JsonObject) => (recordId ? updatePayrollRecord(recordId, payload) : createPayrollRecord(payload)),
    { shown: 'notify', success: editing ? 'Payroll record updated successfully' : 'Payroll record created successfully' },
  );
  const removal = useCommandAction(deletePayrollRecord, { shown: 'notify', success: 'Payroll record deleted successfully' });
  const { own, inUsd } = usePayrollMoney();

  const all = records.data ?? [];
  const people = members.data ?? [];
  const nameOf = (record: PayrollRow) => {
    const member = memberOf(people, record.employeeId);
    return member?.name || member?.email || 'Unknown Employee';
  };
  const periods = [...new Set(all.map((record) => String(record.payPeriod ?? '')).filter(Boolean))].sort();
  const needle = search.trim().toLowerCase();
  const shown = all.filter((record) => (period === 'all' || record.payPeriod === period)
    && (!needle || [nameOf(record), String(record.payPeriod ?? ''), String(grossOf(record)), String(netOf(record))].some((field) => field.toLowerCase().includes(needle))));
  // The cards add dollars: a record of another currency is converted first.
  const grossSum = sum(all, grossOf, inUsd);
  const deductionSum = sum(all, deductionTotal, inUsd);
  const netSum = sum(all, netOf, inUsd);
  const zw = computeZwPayroll(Number.parseFloat(form.gross));
  // A record of another currency or country keeps its own figures: the
  // dialog shows no Zimbabwe figures for it and sends only its gross.
  const ownFigures = editing !== null && !followsZimbabweRules(editing);
  const grossCurrency = ownFigures && typeof editing?.currency === 'string' ? editing.currency : 'USD';

  const openDialog = (record: PayrollRow | null) => {
    setEditing(record);
    setForm(record
      ? { employeeId: String(record.employeeId ?? ''), payPeriod: String(record.payPeriod ?? ''), gross: String(grossOf(record)) }
      : { employeeId: '', payPeriod: '', gross: '' });
    setOpen(true);
  };

  const save = async () => {
    if (!form.employeeId || !form.payPeriod || !form.gross) {
      notify('error', 'Please fill in all required fields');
      return;
    }
    const member = memberOf(people, form.employeeId);
    const figures = ownFigures ? { gross: zw.gross } : zwRecordFigures(zw);
    const payload: JsonObject = { employeeId: form.employeeId, ...(editing ? {} : { employeeName: member?.name ?? '' }), payPeriod: form.payPeriod, ...figures };
    if ((await saveRecord.run(editing?._id, payload)).success) setOpen(false);
  };

  const remove = async (record: PayrollRow) => {
    const sure = await confirm(payrollDeleteQuestion(nameOf(record)));
    if (sure && record._id) await removal.run(record._id);
  };

  const columns: RecordColumn<PayrollRow>[] = [
    { label: 'Employee', cell: nameOf },
    { label: 'Pay Period', cell: (record) => String(record.payPeriod ?? '') },
    { label: 'Gross Pay', cell: (record) => own(record, grossOf(record)) },
    { label: 'Deductions', cell: (record) => own(record, deductionTotal(record)) },
    { label: 'Net Pay', cell: (record) => own(record, netOf(record)) },
    { label: 'Date', cell: (record) => formatDate(record.createdAt) },
    { label: 'Actions', cell: (record) => <RecordButtons onEdit={() => openDialog(record)} onDelete={() => void remove(record)} /> },
  ];

  const exportReport = () => {
    const rows = shown.map((record) => {
      const parts = deductionParts(record);
      const created = new Date(String(record.createdAt ?? ''));
      return [nameOf(record), String(record.payPeriod ?? '') || 'N/A', grossOf(record), parts.tax, parts.insurance, parts.retirement, parts.other, deductionTotal(record), netOf(record), Number.isNaN(created.getTime()) ? '' : created.toLocaleDateString()];
    });
    const table = csvText(['Employee', 'Pay Period', 'Gross Pay', 'Tax', 'Insurance', 'Retirement', 'Other Deductions', 'Total Deductions', 'Net Pay', 'Date'], rows);
    saveTextFile(`payroll-report-${localToday()}.csv`, `Payroll Report\nGenerated: ${new Date().toLocaleDateString()}\n\n${table}`, 'text/csv;charset=utf-8');
    notify('success', 'Payroll report exported successfully');
  };

  return (
    <Stack spacing={2}>
      <Stack direction={{ xs: 'column', md: 'row' }} justifyContent="space-between" spacing={1}>
        <div>
          <Typography variant="h6" fontWeight={800}>Payroll Management</Typography>
          <Typography variant="body2" color="text.secondary">Zimbabwe USD payroll — ZIMRA PAYE, NSSA & AIDS levy auto-calculated. Salaries post to Finance expenses.</Typography>
        </div>
        <Stack direction="row" spacing={1}>
          <Button variant="outlined" onClick={() => reportChange()}>Refresh Data</Button>
          <Button variant="outlined" onClick={exportReport} disabled={shown.length === 0}>Export CSV</Button>
          <Button variant="contained" onClick={() => openDialog(null)}>New Payroll Record</Button>
        </Stack>
      </Stack>
      <FigureGrid loading={records.loading}>
        <FigureCard label="Total Gross Pay" value={formatUsd(grossSum)} caption={`${all.length} records`} />
        <FigureCard label="Total Deductions" value={formatUsd(deductionSum)} caption={`${grossSum > 0 ? ((deductionSum / grossSum) * 100).toFixed(1) : '0.0'}% of gross`} />
        <FigureCard label="Total Net Pay" value={formatUsd(netSum)} caption={`Avg: ${formatUsd(all.length ? netSum / all.length : 0)}`} />
        <FigureCard label="Employees Paid" value={distinctEmployees(all)} caption="Active employees" />
      </FigureGrid>
      <ListToolbar placeholder="Search by employee, period, or amount..." search={search} onSearch={setSearch}>
        <FilterSelect label="Pay Period" allLabel="All Periods" value={period} options={periods.map((entry) => [entry, entry] as const)} onChange={setPeriod} />
      </ListToolbar>
      <Typography variant="subtitle1" fontWeight={700}>Payroll Records <Chip size="small" label={`${shown.length} ${shown.length === 1 ? 'record' : 'records'}`} /></Typography>
      <RecordTable
        stackBelow="sm"
        columns={columns}
        rows={shown}
        rowKey={(record, index) => record._id ?? String(index)}
        loading={records.loading}
        emptyText="No payroll records found"
        emptyAction={{ label: 'Create First Record', onClick: () => openDialog(null) }}
      />
      <FormDialog
        open={open}
        title={editing ? 'Edit Payroll Record' : 'Create Payroll Record'}
        saveLabel={editing ? 'Update Record' : 'Create Record'}
        saving={saveRecord.pending}
        canSave
        onClose={() => setOpen(false)}
        onSave={() => void save()}
      >
        <TextField select label="Employee" value={form.employeeId} onChange={(event) => setForm({ ...form, employeeId: event.target.value })}>
          {people.map((member) => <MenuItem key={member.id} value={member.id}>{member.name || member.email || 'Unknown'}</MenuItem>)}
        </TextField>
        <TextField label="Pay Period" placeholder="e.g., 2024-01, January 2024" value={form.payPeriod} onChange={(event) => setForm({ ...form, payPeriod: event.target.value })} helperText={editing ? undefined : 'Enter the pay period (e.g., month/year format)'} />
        <TextField label={`Gross Pay (${grossCurrency} monthly)`} type="number" value={form.gross} onChange={(event) => setForm({ ...form, gross: event.target.value })} helperText={editing ? undefined : 'Zimbabwe statutory deductions applied automatically'} />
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
    </Stack>
  );
}
