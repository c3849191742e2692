// The HR page of /hr and /staff: eight figures, the role, payroll and leave
// charts with the recent runs, the employees and the leave requests with
// their decisions, the leave dialog and the employees' CSV export.
import { Button, Chip } from '@mui/material';
import { useMemo, useState } from 'react';
import { useNavigate } from 'react-router';
import type { JsonObject } from '../../../api/commands.generated';
import { useCommand } from '../../../ui/data/useCommand';
import { useCommandAction } from '../../../ui/data/useCommandAction';
import { useDataChanges } from '../../../ui/data/DataChanges';
import { downloadCsv } from '../../../ui/download/downloadCsv';
import { useFeedback } from '../../../ui/feedback/FeedbackProvider';
import { ModulePageShell } from '../../../ui/page/ModulePageShell';
import { FilterSelect, ListToolbar } from '../../../ui/list/ListToolbar';
import { RecordTable } from '../../../ui/list/RecordTable';
import { createLeaveRequest, getLeaveRequestsForCurrentOrg, getOrgMembersForHr, getPayrollRecordsForCurrentOrg } from '../api';
import {
  employeeCsvHeaders, employeeCsvRows, employeeLabel, employeeNssaOf, employerCostOf, grossOf, netOf, statutoryTaxOf, sum, type PayrollRow,
} from '../payrollFigures';
import { formatUsd } from '../../../ui/format/money';
import { searched } from '../../../ui/format/recordText';
import { HrLeaveTable } from './HrLeaveTable';
import { HrOverview } from './HrOverview';
import { usePayrollMoney } from './usePayrollMoney';
import { LeaveRequestDialog } from './LeaveRequestDialog';
import { localToday } from '../../../ui/forms/dateRules';

type TabId = 'overview' | 'employees' | 'leave';

const leaveStatuses = ['Pending', 'Approved', 'Rejected'].map((value) => [value, value] as const);

export function HrView() {
  const navigate = useNavigate();
  const { notify } = useFeedback();
  const { reportChange } = useDataChanges();
  const members = useCommand(() => getOrgMembersForHr(), []);
  const requests = useCommand<PayrollRow[]>(() => getLeaveRequestsForCurrentOrg(300), []);
  const records = useCommand<PayrollRow[]>(() => getPayrollRecordsForCurrentOrg(500), []);
  const [tab, setTab] = useState<TabId>('overview');
  const [search, setSearch] = useState('');
  const [status, setStatus] = useState('all');
  const [dialogOpen, setDialogOpen] = useState(false);

  const people = members.data ?? [];
  const leave = requests.data ?? [];
  const runs = records.data ?? [];
  const nameOf = (record: PayrollRow) => employeeLabel(people, record);

  const shownPeople = useMemo(
    () => searched(people, search, (member) => [member.name, member.email, member.role, member.department]),
    [people, search],
  );
  // The search box filters the leave requests only while their tab is open.
  const shownLeave = searched(leave.filter((request) => status === 'all' || request.status === status), tab === 'leave' ? search : '',
    (request) => [nameOf(request), request.leaveType, request.reason]);

  // The figures add dollars: a run of another currency is converted first.
  const { inUsd } = usePayrollMoney();
  const grossSum = sum(runs, grossOf, inUsd);
  const netSum = sum(runs, netOf, inUsd);
  const taxSum = sum(runs, statutoryTaxOf, inUsd);
  const nssaSum = sum(runs, employeeNssaOf, inUsd);
  const count = (value: string) => leave.filter((request) => request.status === value).length;
  const departments = new Set(people.map((member) => member.department).filter(Boolean)).size;

  const request = useCommandAction(createLeaveRequest, { shown: 'inline', success: 'Leave request submitted', failed: 'Failed to submit' });
  /** The dialog shows the refusal's text and stays open with the form. */
  const submit = async (payload: JsonObject): Promise<string | null> => {
    const answer = await request.run(payload);
    if (!answer.success) return answer.error ?? 'Failed to submit';
    setDialogOpen(false);
    return null;
  };
  const exportCsv = () => {
    const result = downloadCsv(`employees-${localToday()}.csv`, employeeCsvHeaders, employeeCsvRows(people));
    if (!result.success) notify('error', result.error);
  };

  return (
    <ModulePageShell<TabId>
      overline="People operations"
      title="HR & Payroll"
      subtitle="Workforce KPIs with ZIMRA PAYE, NSSA, and AIDS levy — salaries flow to Finance expenses."
      heroChips={(
        <>
          <Chip label="Zimbabwe USD payroll" color="primary" variant="outlined" />
          <Button variant="outlined" onClick={exportCsv}>Export CSV</Button>
          <Button variant="outlined" onClick={() => reportChange()}>Refresh</Button>
          <Button variant="outlined" onClick={() => navigate('/payroll')}>Open payroll</Button>
          <Button variant="contained" onClick={() => setDialogOpen(true)}>Request leave</Button>
        </>
      )}
      statCards={[
        { label: 'Headcount', value: people.length },
        { label: 'Gross payroll', value: `${formatUsd(grossSum)} · ${runs.length}${runs.length === 1 ? ' run' : ' runs'}` },
        { label: 'Net paid', value: formatUsd(netSum) },
        { label: 'Employer cost', value: formatUsd(sum(runs, employerCostOf, inUsd)) },
        { label: 'PAYE + AIDS', value: formatUsd(taxSum) },
        { label: 'NSSA (employee)', value: formatUsd(nssaSum) },
        { label: 'Pending leave', value: count('Pending'), pulse: count('Pending') > 0 },
        {
          label: 'Avg gross / run',
          value: `${formatUsd(people.length === 0 ? 0 : grossSum / Math.max(runs.length, 1))} · ${departments > 0 ? `${departments} dept` : 'No dept set'}`,
        },
      ]}
      figuresLoading={members.loading || requests.loading || records.loading}
      tabs={[{ id: 'overview', label: 'Overview' }, { id: 'employees', label: `Employees (${people.length})` }, { id: 'leave', label: `Leave (${leave.length})` }]}
      tabIndex={tab}
      onTabChange={setTab}
    >
      {tab === 'overview' && (
        <HrOverview people={people} runs={runs} totals={{ gross: grossSum, tax: taxSum, nssa: nssaSum, net: netSum }} leaveCount={count} nameOf={nameOf}
          loading={{ people: members.loading, runs: records.loading, leave: requests.loading }} />
      )}
      {tab !== 'overview' && (
        <ListToolbar placeholder={tab === 'leave' ? 'Search leave requests…' : 'Search employees…'} search={search} onSearch={setSearch}>
          {tab === 'leave' && <FilterSelect label="Status" allLabel="All" value={status} options={leaveStatuses} onChange={setStatus} />}
        </ListToolbar>
      )}
      {tab === 'employees' && (
        <RecordTable label="Employees"
          columns={[
            { label: 'Name', cell: (member) => member.name },
            { label: 'Email', cell: (member) => member.email },
            { label: 'Role', cell: (member) => <Chip size="small" label={member.role ?? 'staff'} /> },
            { label: 'Department', cell: (member) => member.department ?? '—' },
          ]}
          rows={shownPeople}
          rowKey={(member) => member.id}
          loading={members.loading}
          emptyText="No employees found."
        />
      )}
      {tab === 'leave' && <HrLeaveTable requests={shownLeave} nameOf={nameOf} loading={requests.loading} />}
      {dialogOpen && <LeaveRequestDialog members={people} onClose={() => setDialogOpen(false)} onSubmit={submit} />}
    </ModulePageShell>
  );
}
