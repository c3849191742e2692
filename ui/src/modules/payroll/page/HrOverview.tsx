// The overview of the HR page: employees by role, the payroll breakdown, the
// leave pipeline and the five latest payroll runs.
import { Button, Stack, Typography } from '@mui/material';
import { useNavigate } from 'react-router';
import { RecordTable } from '../../../ui/list/RecordTable';
import { employeeNssaOf, grossOf, netOf, statutoryTaxOf, type HrMemberRow, type PayrollRow } from '../payrollFigures';
import { BarsCard, DonutCard } from './PayrollCharts';
import { usePayrollMoney } from './usePayrollMoney';

export interface HrOverviewProps {
  people: HrMemberRow[];
  runs: PayrollRow[];
  totals: { gross: number; tax: number; nssa: number; net: number };
  leaveCount: (status: string) => number;
  nameOf: (row: PayrollRow) => string;
  /** Which of the charts' figures are still on their way. */
  loading: { people: boolean; runs: boolean; leave: boolean };
}

export function HrOverview({ people, runs, totals, leaveCount, nameOf, loading }: HrOverviewProps) {
  const navigate = useNavigate();
  const { own } = usePayrollMoney();
  const roles = new Map<string, number>();
  for (const member of people) roles.set(member.role ?? 'Staff', (roles.get(member.role ?? 'Staff') ?? 0) + 1);
  const leaveBars = ['Pending', 'Approved', 'Rejected'].filter((value) => leaveCount(value) > 0);
  return (
    <Stack spacing={2}>
      <Stack direction={{ xs: 'column', md: 'row' }} spacing={2}>
        <DonutCard title="Employees by role" loading={loading.people} emptyText="No employees in your organisation yet." entries={[...roles].map(([label, value]) => ({ label, value }))} />
        <DonutCard
          title="Payroll breakdown (ZW)"
          emptyText="No payroll runs yet."
          loading={loading.runs}
          emptyAction={<Button size="small" onClick={() => navigate('/finance')}>Run payroll in Finance</Button>}
          entries={[{ label: 'Gross', value: totals.gross }, { label: 'PAYE', value: totals.tax }, { label: 'NSSA', value: totals.nssa }, { label: 'Net paid', value: totals.net }]}
        />
        <BarsCard title="Leave pipeline" loading={loading.leave} emptyText="No leave requests recorded." labels={leaveBars} series={[{ label: 'Requests', data: leaveBars.map(leaveCount) }]} />
      </Stack>
      {runs.length > 0 && (
        <>
          <Typography variant="subtitle1" fontWeight={700}>Recent payroll runs</Typography>
          <RecordTable label="Recent payroll runs"
            columns={[
              { label: 'Period', cell: (run) => String(run.payPeriod ?? '') },
              { label: 'Employee', cell: nameOf },
              { label: 'Gross', cell: (run) => own(run, grossOf(run)) },
              { label: 'PAYE', cell: (run) => own(run, statutoryTaxOf(run)) },
              { label: 'NSSA', cell: (run) => own(run, employeeNssaOf(run)) },
              { label: 'Net', cell: (run) => own(run, netOf(run)) },
            ]}
            rows={runs.slice(0, 5)}
            rowKey={(run, index) => run._id ?? String(index)}
            emptyText=""
          />
        </>
      )}
    </Stack>
  );
}
