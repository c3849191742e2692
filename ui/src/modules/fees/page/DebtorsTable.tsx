import { LinearProgress, Typography } from '@mui/material';
import { useSchoolMoney } from '../../currencies/useSchoolMoney';
import { RecordTable, type RecordColumn } from '../../../ui/list/RecordTable';
import type { DebtorRow } from '../debtorRows';
import { searched } from '../feeForms';

const columnsOf = (money: (value: unknown) => string): RecordColumn<DebtorRow>[] => [
  {
    label: 'Student',
    cell: (row) => (
      <>
        <Typography variant="body2" fontWeight={700}>{row.name}</Typography>
        <Typography variant="caption" color="text.secondary">{row.deleted ? 'Deleted pupil' : row.studentNumber}</Typography>
      </>
    ),
  },
  { label: 'Class', cell: (row) => row.className || '—' },
  { label: 'Term fee', align: 'right', cell: (row) => money(row.feesPerTerm) },
  { label: 'Paid', align: 'right', cell: (row) => money(row.paidThisTerm) },
  { label: 'Arrears', align: 'right', cell: (row) => money(row.arrears) },
  { label: 'Remaining', align: 'right', sx: { fontWeight: 700, color: 'error.main' }, cell: (row) => money(row.remaining) },
  { label: 'Credit', align: 'right', sx: { color: 'success.main' }, cell: (row) => (row.credit > 0 ? money(row.credit) : '—') },
  {
    label: 'Progress',
    minWidth: 120,
    cell: (row) => (
      <LinearProgress variant="determinate" value={Math.max(0, Math.min(100, row.percentPaid))} aria-label={`${Math.round(row.percentPaid)}% paid`} />
    ),
  },
];

export function DebtorsTable({ rows, loading, failed, search }: { rows: DebtorRow[]; loading: boolean; failed: boolean; search: string }) {
  const money = useSchoolMoney();
  return (
    <RecordTable label="Debtors"
      columns={columnsOf(money)}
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
