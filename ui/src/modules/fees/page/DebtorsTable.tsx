import { LinearProgress, Typography } from '@mui/material';
import { formatUsd } from '../../../ui/format/money';
import { RecordTable, type RecordColumn } from '../../../ui/list/RecordTable';
import type { DebtorRow } from '../debtorRows';
import { searched } from '../feeForms';

const columns: RecordColumn<DebtorRow>[] = [
  {
    label: 'Student',
    cell: (row) => (
      <>
        <Typography variant="body2" fontWeight={700}>{row.name}</Typography>
        <Typography variant="caption" color="text.secondary">{row.studentNumber}</Typography>
      </>
    ),
  },
  { label: 'Class', cell: (row) => row.className || '—' },
  { label: 'Term fee', align: 'right', cell: (row) => formatUsd(row.feesPerTerm) },
  { label: 'Paid', align: 'right', cell: (row) => formatUsd(row.paidThisTerm) },
  { label: 'Remaining', align: 'right', sx: { fontWeight: 700, color: 'error.main' }, cell: (row) => formatUsd(row.remaining) },
  {
    label: 'Progress',
    minWidth: 120,
    cell: (row) => (
      <LinearProgress variant="determinate" value={Math.max(0, Math.min(100, row.percentPaid))} aria-label={`${Math.round(row.percentPaid)}% paid`} />
    ),
  },
];

export function DebtorsTable({ rows, loading, failed, search }: { rows: DebtorRow[]; loading: boolean; failed: boolean; search: string }) {
  return (
    <RecordTable
      columns={columns}
      rows={searched(rows, 'debtors', search)}
      rowKey={(row) => row._id}
      total={rows.length}
      loading={loading}
      failed={failed}
      emptyText="No outstanding term balances. Set class fees above or collect via Cashier."
      noMatchText="No debtors match."
    />
  );
}
