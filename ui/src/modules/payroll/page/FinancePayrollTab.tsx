// The Payroll tab of /finance: the figures, the records with search and
// period filter, the CSV report and the record form that sends the Zimbabwe
// figures itself (FinancePayrollDialog).
import { Button, Chip, Stack, Typography } from '@mui/material';
import { useState } from 'react';
import type { JsonObject } from '../../../api/commands.generated';
import { useCommand } from '../../../ui/data/useCommand';
import { useCommandAction } from '../../../ui/data/useCommandAction';
import { useDataChanges } from '../../../ui/data/DataChanges';
import { saveTextFile, csvText } from '../../../ui/download/downloadCsv';
import { useFeedback } from '../../../ui/feedback/FeedbackProvider';
import { formatUsd } from '../../../ui/format/money';
import { searched, text } from '../../../ui/format/recordText';
import { FilterSelect, ListToolbar } from '../../../ui/list/ListToolbar';
import { RecordTable, type RecordColumn } from '../../../ui/list/RecordTable';
import { createPayrollRecord, deletePayrollRecord, getOrgMembersForHr, getPayrollRecordsForCurrentOrg, updatePayrollRecord } from '../api';
import { deductionParts, deductionTotal, distinctEmployees, employeeLabel, grossOf, netOf, sum, type PayrollRow } from '../payrollFigures';
import { FigureCard, FigureGrid } from '../../../ui/page/FigureCard';
import { FinancePayrollDialog } from './FinancePayrollDialog';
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
  const saveRecord = useCommandAction(
    (payload: JsonObject) => (editing?._id ? updatePayrollRecord(editing._id, payload) : createPayrollRecord(payload)),
    { shown: 'inline', success: editing ? 'Payroll record updated successfully' : 'Payroll record created successfully' },
  );
  const removal = useCommandAction(deletePayrollRecord, { shown: 'notify', success: 'Payroll record deleted successfully' });
  const { own, inUsd } = usePayrollMoney();

  const all = records.data ?? [];
  const people = members.data ?? [];
  const nameOf = (record: PayrollRow) => employeeLabel(people, record);
  const periods = [...new Set(all.map((record) => text(record.payPeriod)).filter(Boolean))].sort();
  const shown = searched(all.filter((record) => period === 'all' || record.payPeriod === period), search,
    (record) => [nameOf(record), record.payPeriod, grossOf(record), netOf(record)]);
  // The cards add dollars: a record of another currency is converted first.
  const grossSum = sum(all, grossOf, inUsd);
  const deductionSum = sum(all, deductionTotal, inUsd);
  const netSum = sum(all, netOf, inUsd);

  const openDialog = (record: PayrollRow | null) => {
    setEditing(record);
    setOpen(true);
  };

  /** The dialog shows the refusal's text and stays open with the form. */
  const save = async (payload: JsonObject): Promise<string | null> => {
    const answer = await saveRecord.run(payload);
    if (!answer.success) return answer.error ?? (editing ? 'Failed to update payroll record' : 'Failed to create payroll record');
    setOpen(false);
    return null;
  };

  const remove = async (record: PayrollRow) => {
    const sure = await confirm(payrollDeleteQuestion(nameOf(record)));
    if (sure && record._id) await removal.run(record._id);
  };

  const columns: RecordColumn<PayrollRow>[] = [
    { label: 'Employee', cell: nameOf },
    { label: 'Pay Period', cell: (record) => text(record.payPeriod) },
    { label: 'Gross Pay', cell: (record) => own(record, grossOf(record)) },
    { label: 'Deductions', cell: (record) => own(record, deductionTotal(record)) },
    { label: 'Net Pay', cell: (record) => own(record, netOf(record)) },
    { label: 'Date', cell: (record) => formatDate(record.createdAt) },
    { label: 'Actions', cell: (record) => <RecordButtons onEdit={() => openDialog(record)} onDelete={() => void remove(record)} /> },
  ];

  const exportReport = () => {
    const rows = shown.map((record) => {
      const parts = deductionParts(record);
      const created = new Date(text(record.createdAt));
      return [nameOf(record), text(record.payPeriod) || 'N/A', grossOf(record), parts.tax, parts.insurance, parts.retirement, parts.other, deductionTotal(record), netOf(record), Number.isNaN(created.getTime()) ? '' : created.toLocaleDateString()];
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
      <RecordTable label="Payroll records"
        stackBelow="sm"
        columns={columns}
        rows={shown}
        rowKey={(record, index) => record._id ?? String(index)}
        loading={records.loading}
        emptyText="No payroll records found"
        emptyAction={{ label: 'Create First Record', onClick: () => openDialog(null) }}
      />
      {open && <FinancePayrollDialog record={editing} members={people} saving={saveRecord.pending} onClose={() => setOpen(false)} onSave={save} />}
    </Stack>
  );
}
