// The payroll page: five figures, the deductions and net-pay charts, the
// records with search and period filter, the period summary, the record
// dialog and the CSV export.
import { Button, Stack } from '@mui/material';
import { useMemo, useState } from 'react';
import { useNavigate } from 'react-router';
import type { JsonObject } from '../../../api/commands.generated';
import { useModuleAccess } from '../../access/ModuleAccess';
import { readFailure, useCommand } from '../../../ui/data/useCommand';
import { useCommandAction } from '../../../ui/data/useCommandAction';
import { downloadCsv } from '../../../ui/download/downloadCsv';
import { useFeedback } from '../../../ui/feedback/FeedbackProvider';
import { formatUsd } from '../../../ui/format/money';
import { searched } from '../../../ui/format/recordText';
import { FilterSelect, ListToolbar } from '../../../ui/list/ListToolbar';
import { RecordTable } from '../../../ui/list/RecordTable';
import { ModulePageShell } from '../../../ui/page/ModulePageShell';
import { createPayrollRecord, deletePayrollRecord, getOrgMembersForHr, getPayrollRecordsForCurrentOrg, updatePayrollRecord } from '../api';
import {
  deductionParts, deductionTotal, distinctEmployees, employeeLabel, grossOf, netOf, payPeriods, payrollCsvHeaders, payrollCsvRows, periodSummaries, sum, type PayrollRow,
} from '../payrollFigures';
import { BarsCard, DonutCard } from './PayrollCharts';
import { payrollDeleteQuestion } from './payrollDeleteQuestion';
import { PayrollRecordDialog } from './PayrollRecordDialog';
import { RecordButtons } from './RecordButtons';
import { usePayrollMoney } from './usePayrollMoney';
import { localToday } from '../../../ui/forms/dateRules';

type TabId = 'overview' | 'records' | 'periods';

const noAnswer = async () => ({ success: true as const, data: [] });

export function PayrollView() {
  const navigate = useNavigate();
  const { companyId, canAccessModule } = useModuleAccess();
  // A record is saved for the user's school with the payroll key: no other user is offered one.
  const canSave = !!companyId && canAccessModule('payroll');
  const { notify, confirm } = useFeedback();
  const records = useCommand<PayrollRow[]>(() => (companyId ? getPayrollRecordsForCurrentOrg(500) : noAnswer()), [companyId], { shown: 'inline' });
  // Records that could not be read are said so, never shown as a payroll of zeros.
  const unread = readFailure(records);
  const members = useCommand(() => (companyId ? getOrgMembersForHr() : noAnswer()), [companyId]);
  const [tab, setTab] = useState<TabId>('overview');
  const [search, setSearch] = useState('');
  const [period, setPeriod] = useState('all');
  const [editing, setEditing] = useState<PayrollRow | null>(null);
  const [dialogOpen, setDialogOpen] = useState(false);
  const removal = useCommandAction(deletePayrollRecord, { shown: 'notify', success: 'Record deleted' });
  const { own, inUsd } = usePayrollMoney();

  const all = records.data ?? [];
  const people = members.data ?? [];
  const nameOf = (record: PayrollRow) => employeeLabel(people, record);
  const filtered = useMemo(
    () => searched(all.filter((record) => period === 'all' || record.payPeriod === period), search,
      (record) => [nameOf(record), record.payPeriod]),
    [all, people, search, period],
  );

  // The figures add dollars: a record of another currency is converted first.
  const grossSum = sum(all, grossOf, inUsd);
  const netSum = sum(all, netOf, inUsd);
  const partSum = (key: keyof ReturnType<typeof deductionParts>) => sum(all, (record) => deductionParts(record)[key], inUsd);
  const summaries = periodSummaries(all, inUsd);
  const latestPeriods = summaries.filter((entry) => entry.period !== 'Unknown').slice(0, 8).reverse();

  const openDialog = (record: PayrollRow | null) => {
    setEditing(record);
    setDialogOpen(true);
  };

  const saving = useCommandAction(
    (orgId: string, payload: JsonObject) => (editing?._id ? updatePayrollRecord(editing._id, payload) : createPayrollRecord({ orgId, ...payload })),
    { shown: 'inline', success: editing ? 'Payroll record updated' : 'Payroll record created', failed: 'Save failed' },
  );
  /** The dialog shows the refusal's text and stays open with the form. */
  const save = async (payload: JsonObject): Promise<string | null> => {
    if (!companyId) return 'Employee, period, and gross pay are required';
    const answer = await saving.run(companyId, payload);
    if (!answer.success) return answer.error ?? 'Save failed';
    setDialogOpen(false);
    setEditing(null);
    return null;
  };

  // A pay record is money owed or paid: the user confirms before it goes.
  const remove = async (record: PayrollRow) => {
    if (!(await confirm(payrollDeleteQuestion(nameOf(record))))) return;
    if (record._id) await removal.run(record._id);
    else notify('error', 'Delete failed');
  };

  const exportCsv = () => {
    const result = downloadCsv(`payroll-${localToday()}.csv`, payrollCsvHeaders, payrollCsvRows(filtered, nameOf));
    if (!result.success) notify('error', result.error);
  };

  return (
    <ModulePageShell<TabId>
      overline="Compensation"
      title="Payroll"
      subtitle="Process pay runs, track deductions, and review payroll by period."
      heroChips={(
        <>
          <Button variant="outlined" onClick={() => navigate('/hr')}>Open HR</Button>
          <Button variant="outlined" onClick={exportCsv}>Export CSV</Button>
          <Button variant="outlined" onClick={() => { void records.reload(); void members.reload(); }}>Refresh</Button>
          {canSave && <Button variant="contained" onClick={() => openDialog(null)}>New record</Button>}
        </>
      )}
      statCards={[
        { label: 'Records', value: all.length },
        { label: 'Employees paid', value: distinctEmployees(all) },
        { label: 'Gross pay', value: formatUsd(grossSum) },
        { label: 'Deductions', value: formatUsd(grossSum - netSum) },
        { label: 'Net pay', value: formatUsd(netSum) },
      ]}
      figuresLoading={records.loading}
      figuresFailed={unread}
      tabs={[{ id: 'overview', label: 'Overview' }, { id: 'records', label: `Records (${all.length})` }, { id: 'periods', label: 'By period' }]}
      tabIndex={tab}
      onTabChange={setTab}
    >
      {tab === 'overview' && (
        <Stack direction={{ xs: 'column', md: 'row' }} spacing={2}>
          <DonutCard
            title="Deductions breakdown"
            loading={records.loading}
            emptyText={unread ? '—' : 'No payroll records yet.'}
            entries={[
              { label: 'Tax', value: partSum('tax') }, { label: 'Insurance', value: partSum('insurance') },
              { label: 'Retirement', value: partSum('retirement') }, { label: 'Other', value: partSum('other') },
            ]}
          />
          <BarsCard
            title="Net pay by period"
            loading={records.loading}
            emptyText={unread ? '—' : 'Add payroll records to see trends.'}
            labels={latestPeriods.map((entry) => entry.period)}
            series={[{ label: 'Net pay', data: latestPeriods.map((entry) => entry.net) }]}
          />
        </Stack>
      )}
      {tab === 'records' && (
        <>
          <ListToolbar placeholder="Search employee or period…" search={search} onSearch={setSearch}>
            <FilterSelect label="Period" allLabel="All periods" value={period} options={payPeriods(all).map((entry) => [entry, entry] as const)} onChange={setPeriod} />
          </ListToolbar>
          <RecordTable label="Payroll records"
            stackBelow="sm"
            columns={[
              { label: 'Employee', cell: nameOf },
              { label: 'Period', cell: (record) => String(record.payPeriod ?? '') },
              { label: 'Gross', cell: (record) => own(record, grossOf(record)) },
              { label: 'Deductions', cell: (record) => own(record, deductionTotal(record)) },
              { label: 'Net', cell: (record) => own(record, netOf(record)) },
              ...(canSave ? [{ label: 'Actions', cell: (record: PayrollRow) => <RecordButtons onEdit={() => openDialog(record)} onDelete={() => void remove(record)} /> }] : []),
            ]}
            rows={filtered}
            rowKey={(record, index) => record._id ?? String(index)}
            loading={records.loading} failed={unread !== null}
            emptyText="No payroll records match your filters."
          />
        </>
      )}
      {tab === 'periods' && (
        <RecordTable label="Pay periods"
          columns={[
            { label: 'Pay period', cell: (entry) => entry.period },
            { label: 'Records', cell: (entry) => entry.records },
            { label: 'Gross', cell: (entry) => formatUsd(entry.gross) },
            { label: 'Net', cell: (entry) => formatUsd(entry.net) },
          ]}
          rows={summaries}
          rowKey={(entry) => entry.period}
          loading={records.loading} failed={unread !== null}
          emptyText="No pay periods to summarise."
        />
      )}
      {dialogOpen && <PayrollRecordDialog record={editing} members={people} saving={saving.pending} onClose={() => setDialogOpen(false)} onSave={save} />}
    </ModulePageShell>
  );
}
