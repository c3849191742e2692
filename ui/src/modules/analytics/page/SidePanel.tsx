import AssessmentOutlined from '@mui/icons-material/AssessmentOutlined';
import { Box, Card, CardContent, Chip, Stack, Table, TableBody, TableCell, TableHead, TableRow, Typography } from '@mui/material';
import type { Breakdown, FeeRow, StatusRow } from '../reportFigures';
import { capitalizeWords, formatCount, formatMoney, reportTabs } from '../reportFigures';

export interface SidePanelProps {
  tab: (typeof reportTabs)[number];
  fees: FeeRow[];
  admissions: StatusRow[];
  attendance: Breakdown;
  periodText: string;
}

function AttendanceRows({ attendance }: { attendance: Breakdown }) {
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
          <Chip size="small" color={color} label={formatCount(count)} />
        </Stack>
      ))}
    </Stack>
  );
}

function AdmissionsTable({ rows }: { rows: StatusRow[] }) {
  if (rows.length === 0) return <Typography color="text.secondary" sx={{ mt: 2 }}>No admissions recorded yet.</Typography>;
  return (
    <Table size="small" sx={{ mt: 1 }}>
      <TableHead><TableRow><TableCell>Status</TableCell><TableCell align="right">Count</TableCell></TableRow></TableHead>
      <TableBody>
        {rows.map((row, index) => (
          <TableRow key={`${row.status}-${index}`}>
            <TableCell>{capitalizeWords(row.status)}</TableCell>
            <TableCell align="right">{formatCount(row.count)}</TableCell>
          </TableRow>
        ))}
      </TableBody>
    </Table>
  );
}

function FeeTable({ rows }: { rows: FeeRow[] }) {
  if (rows.length === 0) return <Typography color="text.secondary" sx={{ mt: 2 }}>No fee collections in this period.</Typography>;
  return (
    <Table size="small" sx={{ mt: 1 }}>
      <TableHead>
        <TableRow><TableCell>Type</TableCell><TableCell align="right">Count</TableCell><TableCell align="right">Amount</TableCell></TableRow>
      </TableHead>
      <TableBody>
        {rows.map((row, index) => (
          <TableRow key={`${row.method}-${index}`}>
            <TableCell>
              <Typography variant="body2" noWrap sx={{ maxWidth: 120 }}>{capitalizeWords(row.method)}</Typography>
            </TableCell>
            <TableCell align="right">{formatCount(row.count)}</TableCell>
            <TableCell align="right">{formatMoney(row.amount)}</TableCell>
          </TableRow>
        ))}
      </TableBody>
    </Table>
  );
}

export function SidePanel({ tab, fees, admissions, attendance, periodText }: SidePanelProps) {
  return (
    <Card variant="outlined" sx={{ height: '100%' }}>
      <CardContent>
        {tab === 'Attendance' && (
          <>
            <Typography variant="h6" fontWeight={700}>Attendance breakdown</Typography>
            <AttendanceRows attendance={attendance} />
          </>
        )}
        {tab === 'Admissions' && (
          <>
            <Typography variant="h6" fontWeight={700}>Admissions by status</Typography>
            <AdmissionsTable rows={admissions} />
          </>
        )}
        {(tab === 'Overview' || tab === 'Fees') && (
          <>
            <Stack direction="row" spacing={1} alignItems="center">
              <AssessmentOutlined color="action" />
              <Typography variant="h6" fontWeight={700}>Fee types</Typography>
            </Stack>
            <Box><Typography variant="caption" color="text.secondary">{`By amount \u00b7 ${periodText}`}</Typography></Box>
            <FeeTable rows={fees} />
          </>
        )}
      </CardContent>
    </Card>
  );
}
