// The HR page of /hr and /staff: eight figures, the role, payroll and leave
// charts with the recent runs, the employees and the leave requests with
// their decisions, the leave dialog and the employees' CSV export.
import { Button, Chip, MenuItem, Stack, Table, TableBody, TableCell, TableHead, TableRow, TextField, Typography } from '@mui/material';
import { useMemo, useState } from 'react';
import { useNavigate } from 'react-router';
import type { JsonObject } from '../../../api/commands.generated';
import { useCommand } from '../../../ui/data/useCommand';
import { useDataChanges } from '../../../ui/data/DataChanges';
import { downloadCsv } from '../../../ui/download/downloadCsv';
import { useFeedback } from '../../../ui/feedback/FeedbackProvider';
import { ModulePageShell } from '../../../ui/page/ModulePageShell';
import { createLeaveRequest, deleteLeaveRequest, getLeaveRequestsForCurrentOrg, getOrgMembersForHr, getPayrollRecordsForCurrentOrg, updateLeaveRequest } from '../api';
import {
  employeeCsvHeaders, employeeCsvRows, employeeNssaOf, employerCostOf, grossOf, memberOf, netOf, statutoryTaxOf, sum, todayStamp,
  type PayrollRow,
} from '../payrollFigures';
import { BarsCard, DonutCard } from './PayrollCharts';
import { LeaveRequestDialog } from './LeaveRequestDialog';
import { errorText } from '../../../api/invokeCommand';

type TabId = 'overview' | 'employees' | 'leave';

const wholeUsd = new Intl.NumberFormat('en-US', { style: 'currency', currency: 'USD', maximumFractionDigits: 0 });
const dollars = (value: number) => wholeUsd.format(value);
const shortDate = (value: unknown) => {
  const date = typeof value === 'string' ? new Date(value) : null;
  return date && !Number.isNaN(date.getTime()) ? date.toLocaleDateString('en-US', { month: 'short', day: 'numeric', year: 'numeric' }) : '—';
};
const statusColour = (status: unknown) => (status === 'Approved' ? 'success' : status === 'Rejected' ? 'error' : 'warning');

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
  const needle = search.trim().toLowerCase();
  const nameOf = (row: PayrollRow) => memberOf(people, row.employeeId)?.name ?? (typeof row.employeeId === 'string' ? row.employeeId : '—');

  const shownPeople = useMemo(
    () => people.filter((member) => !needle || [member.name, member.email, member.role, member.department].some((field) => (field ?? '').toLowerCase().includes(needle))),
    [people, needle],
  );
  const shownLeave = leave.filter((request) => {
    if (status !== 'all' && request.status !== status) return false;
    if (!needle || tab !== 'leave') return true;
    return [nameOf(request), String(request.leaveType ?? ''), String(request.reason ?? '')].some((field) => field.toLowerCase().includes(needle));
  });

  const grossSum = sum(runs, grossOf);
  const netSum = sum(runs, netOf);
  const taxSum = sum(runs, statutoryTaxOf);
  const nssaSum = sum(runs, employeeNssaOf);
  const count = (value: string) => leave.filter((request) => request.status === value).length;
  const departments = new Set(people.map((member) => member.department).filter(Boolean)).size;
  const roles = new Map<string, number>();
  for (const member of people) roles.set(member.role ?? 'Staff', (roles.get(member.role ?? 'Staff') ?? 0) + 1);
  const leaveBars = ['Pending', 'Approved', 'Rejected'].filter((value) => count(value) > 0);

  // A refused answer and a rejected call both show their own text.
  const decide = async (id: string | undefined, decision: 'Approved' | 'Rejected') => {
    try {
      const answer = id ? await updateLeaveRequest(id, { status: decision }) : null;
      if (answer?.success) {
        notify('success', `Leave ${decision.toLowerCase()}`);
        reportChange();
      } else {
        notify('error', answer?.error || 'Update failed');
      }
    } catch (reason) {
      notify('error', errorText(reason, 'Update failed'));
    }
  };
  const remove = async (id: string | undefined) => {
    if (!id) return;
    try {
      const answer = await deleteLeaveRequest(id);
      if (answer.success) {
        notify('success', 'Leave request deleted');
        reportChange();
      } else {
        notify('error', answer.error || 'Failed to delete leave request');
      }
    } catch (reason) {
      notify('error', errorText(reason, 'Failed to delete leave request'));
    }
  };
  const submit = async (payload: JsonObject): Promise<string | null> => {
    try {
      const answer = await createLeaveRequest(payload);
      if (!answer.success) return answer.error || 'Failed to submit';
    } catch (reason) {
      return errorText(reason, 'Failed to submit');
    }
    notify('success', 'Leave request submitted');
    setDialogOpen(false);
    reportChange();
    return null;
  };
  const exportCsv = () => {
    const result = downloadCsv(`employees-${todayStamp()}.csv`, employeeCsvHeaders, employeeCsvRows(people));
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
        { label: 'Gross payroll', value: `${dollars(grossSum)} · ${runs.length}${runs.length === 1 ? ' run' : ' runs'}` },
        { label: 'Net paid', value: dollars(netSum) },
        { label: 'Employer cost', value: dollars(sum(runs, employerCostOf)) },
        { label: 'PAYE + AIDS', value: dollars(taxSum) },
        { label: 'NSSA (employee)', value: dollars(nssaSum) },
        { label: 'Pending leave', value: count('Pending'), pulse: count('Pending') > 0 },
        {
          label: 'Avg gross / run',
          value: `${dollars(people.length === 0 ? 0 : grossSum / Math.max(runs.length, 1))} · ${departments > 0 ? `${departments} dept` : 'No dept set'}`,
        },
      ]}
      tabs={[{ id: 'overview', label: 'Overview' }, { id: 'employees', label: `Employees (${people.length})` }, { id: 'leave', label: `Leave (${leave.length})` }]}
      tabIndex={tab}
      onTabChange={setTab}
    >
      {tab === 'overview' && (
        <Stack spacing={2}>
          <Stack direction={{ xs: 'column', md: 'row' }} spacing={2}>
            <DonutCard title="Employees by role" emptyText="No employees in your organisation yet." entries={[...roles].map(([label, value]) => ({ label, value }))} />
            <DonutCard
              title="Payroll breakdown (ZW)"
              emptyText="No payroll runs yet."
              emptyAction={<Button size="small" onClick={() => navigate('/finance')}>Run payroll in Finance</Button>}
              entries={[{ label: 'Gross', value: grossSum }, { label: 'PAYE', value: taxSum }, { label: 'NSSA', value: nssaSum }, { label: 'Net paid', value: netSum }]}
            />
            <BarsCard title="Leave pipeline" emptyText="No leave requests recorded." labels={leaveBars} series={[{ label: 'Requests', data: leaveBars.map(count) }]} />
          </Stack>
          {runs.length > 0 && (
            <>
              <Typography variant="subtitle1" fontWeight={700}>Recent payroll runs</Typography>
              <Table size="small">
                <TableHead><TableRow>{['Period', 'Employee', 'Gross', 'PAYE', 'NSSA', 'Net'].map((label) => <TableCell key={label}>{label}</TableCell>)}</TableRow></TableHead>
                <TableBody>
                  {runs.slice(0, 5).map((run, index) => (
                    <TableRow key={run._id ?? index}>
                      <TableCell>{String(run.payPeriod ?? '')}</TableCell>
                      <TableCell>{typeof run.employeeName === 'string' ? run.employeeName : nameOf(run)}</TableCell>
                      <TableCell>{dollars(grossOf(run))}</TableCell>
                      <TableCell>{dollars(statutoryTaxOf(run))}</TableCell>
                      <TableCell>{dollars(employeeNssaOf(run))}</TableCell>
                      <TableCell>{dollars(netOf(run))}</TableCell>
                    </TableRow>
                  ))}
                </TableBody>
              </Table>
            </>
          )}
        </Stack>
      )}
      {tab !== 'overview' && (
        <Stack direction={{ xs: 'column', sm: 'row' }} spacing={1.5} sx={{ mb: 2 }}>
          <TextField size="small" placeholder={tab === 'leave' ? 'Search leave requests…' : 'Search employees…'} value={search} onChange={(event) => setSearch(event.target.value)} sx={{ minWidth: 260 }} />
          {tab === 'leave' && (
            <TextField size="small" select label="Status" value={status} onChange={(event) => setStatus(event.target.value)} sx={{ minWidth: 160 }}>
              {['all', 'Pending', 'Approved', 'Rejected'].map((value) => <MenuItem key={value} value={value}>{value === 'all' ? 'All' : value}</MenuItem>)}
            </TextField>
          )}
        </Stack>
      )}
      {tab === 'employees' && (
        <Table size="small">
          <TableHead><TableRow>{['Name', 'Email', 'Role', 'Department'].map((label) => <TableCell key={label}>{label}</TableCell>)}</TableRow></TableHead>
          <TableBody>
            {shownPeople.map((member) => (
              <TableRow key={member.id}>
                <TableCell>{member.name}</TableCell>
                <TableCell>{member.email}</TableCell>
                <TableCell><Chip size="small" label={member.role ?? 'staff'} /></TableCell>
                <TableCell>{member.department ?? '—'}</TableCell>
              </TableRow>
            ))}
            {shownPeople.length === 0 && <TableRow><TableCell colSpan={4}><Typography color="text.secondary">No employees found.</Typography></TableCell></TableRow>}
          </TableBody>
        </Table>
      )}
      {tab === 'leave' && (
        <Table size="small">
          <TableHead><TableRow>{['Employee', 'Type', 'Dates', 'Days', 'Status', 'Actions'].map((label) => <TableCell key={label}>{label}</TableCell>)}</TableRow></TableHead>
          <TableBody>
            {shownLeave.map((request, index) => (
              <TableRow key={request._id ?? index}>
                <TableCell>{nameOf(request)}</TableCell>
                <TableCell>{String(request.leaveType ?? '')}</TableCell>
                <TableCell>{`${shortDate(request.startDate)} – ${shortDate(request.endDate)}`}</TableCell>
                <TableCell>{String(request.days ?? '')}</TableCell>
                <TableCell><Chip size="small" color={statusColour(request.status)} label={String(request.status ?? '')} /></TableCell>
                <TableCell>
                  {request.status === 'Pending' && (
                    <>
                      <Button size="small" color="success" onClick={() => void decide(request._id, 'Approved')}>Approve</Button>
                      <Button size="small" color="warning" onClick={() => void decide(request._id, 'Rejected')}>Reject</Button>
                    </>
                  )}
                  <Button size="small" color="error" onClick={() => void remove(request._id)}>Delete</Button>
                </TableCell>
              </TableRow>
            ))}
            {shownLeave.length === 0 && <TableRow><TableCell colSpan={6}><Typography color="text.secondary">No leave requests.</Typography></TableCell></TableRow>}
          </TableBody>
        </Table>
      )}
      <LeaveRequestDialog open={dialogOpen} members={people} onClose={() => setDialogOpen(false)} onSubmit={submit} />
    </ModulePageShell>
  );
}
