import AssessmentOutlined from '@mui/icons-material/AssessmentOutlined';
import { Box, Card, CardContent, Chip, Stack, Typography } from '@mui/material';
import { RecordTable, type RecordColumn } from '../../../ui/list/RecordTable';
import type { Breakdown, FeeRow, StatusRow } from '../reportFigures';
import { capitalizeWords, formatCount, reportTabs } from '../reportFigures';
import { useReportingMoney } from '../../currencies/useReportingMoney';

export interface SidePanelProps {
  tab: (typeof reportTabs)[number];
  fees: FeeRow[];
  admissions: StatusRow[];
  attendance: Breakdown;
  periodText: string;
  /** Why the figures could not be read: each table says so, and no count shows as 0. */
  failure?: string | null;
}

function AttendanceRows({ attendance, unread }: { attendance: Breakdown; unread: boolean }) {
  const rows = [
    ['Present', attendance.present, 'success'],
    ['Absent', attendance.absent, 'error'],
    ['Late', attendance.late, 'warning'],
  ] as const;
  return (
    <Stack spacing={1.5} sx={{ mt: 2 }}>
      {rows.map(([label, count, color]) => (
        <Stack key={label} direction="row" justifyContent="space-between" alignItems="center">
          <Typography>{label}</Typography>
          <Chip size="small" color={unread ? 'default' : color} label={unread ? '—' : formatCount(count)} />
        </Stack>
      ))}
    </Stack>
  );
}

const admissionColumns: RecordColumn<StatusRow>[] = [
  { label: 'Status', cell: (row) => capitalizeWords(row.status) },
  { label: 'Count', align: 'right', cell: (row) => formatCount(row.count) },
];

const feeColumns = (formatMoney: (value: unknown) => string): RecordColumn<FeeRow>[] => [
  { label: 'Type', cell: (row) => <Typography variant="body2" noWrap sx={{ maxWidth: 120 }}>{capitalizeWords(row.method)}</Typography> },
  { label: 'Count', align: 'right', cell: (row) => formatCount(row.count) },
  { label: 'Amount', align: 'right', cell: (row) => formatMoney(row.amount) },
];

export function SidePanel({ tab, fees, admissions, attendance, periodText, failure = null }: SidePanelProps) {
  const formatMoney = useReportingMoney();
  const unread = failure !== null;
  return (
    <Card variant="outlined" sx={{ height: '100%' }}>
      <CardContent>
        {tab === 'Attendance' && (
          <>
            <Typography variant="h6" fontWeight={700}>Attendance breakdown</Typography>
            <AttendanceRows attendance={attendance} unread={unread} />
            {unread && <Typography variant="body2" color="error" sx={{ mt: 1 }}>{failure}</Typography>}
          </>
        )}
        {tab === 'Admissions' && (
          <>
            <Typography variant="h6" fontWeight={700}>Admissions by status</Typography>
            <RecordTable label="Admissions by status" sx={{ mt: 1 }} columns={admissionColumns} rows={admissions} rowKey={(row, index) => `${row.status}-${index}`} failed={unread} failedText={failure ?? undefined} emptyText="No admissions recorded yet." />
          </>
        )}
        {(tab === 'Overview' || tab === 'Fees') && (
          <>
            <Stack direction="row" spacing={1} alignItems="center">
              <AssessmentOutlined color="action" />
              <Typography variant="h6" fontWeight={700}>Fee types</Typography>
            </Stack>
            <Box><Typography variant="caption" color="text.secondary">{`By amount \u00b7 ${periodText}`}</Typography></Box>
            <RecordTable label="Fee types" sx={{ mt: 1 }} columns={feeColumns(formatMoney)} rows={fees} rowKey={(row, index) => `${row.method}-${index}`} failed={unread} failedText={failure ?? undefined} emptyText="No fee collections in this period." />
          </>
        )}
      </CardContent>
    </Card>
  );
}
