import { LinearProgress, TableCell, TableRow, Typography } from '@mui/material';
import { formatUsd } from '../../../ui/format/money';
import type { DebtorRow } from '../debtorRows';
import { FeeTable, shownRows } from './FeeTable';

export function DebtorsTable({ rows, loading, failed, search }: { rows: DebtorRow[]; loading: boolean; failed: boolean; search: string }) {
  const { shown, state } = shownRows(rows, 'debtors', search, { loading, failed });
  return (
    <FeeTable
      columns={['Student', 'Class', { label: 'Term fee', align: 'right' }, { label: 'Paid', align: 'right' }, { label: 'Remaining', align: 'right' }, { label: 'Progress', minWidth: 120 }]}
      state={state}
      emptyText="No outstanding term balances. Set class fees above or collect via Cashier."
      noMatchText="No debtors match."
    >
      {shown.map((row) => (
        <TableRow key={row._id} hover>
          <TableCell>
            <Typography variant="body2" fontWeight={700}>{row.name}</Typography>
            <Typography variant="caption" color="text.secondary">{row.studentNumber}</Typography>
          </TableCell>
          <TableCell>{row.className || '—'}</TableCell>
          <TableCell align="right">{formatUsd(row.feesPerTerm)}</TableCell>
          <TableCell align="right">{formatUsd(row.paidThisTerm)}</TableCell>
          <TableCell align="right" sx={{ fontWeight: 700, color: 'error.main' }}>{formatUsd(row.remaining)}</TableCell>
          <TableCell>
            <LinearProgress variant="determinate" value={Math.max(0, Math.min(100, row.percentPaid))} aria-label={`${Math.round(row.percentPaid)}% paid`} />
          </TableCell>
        </TableRow>
      ))}
    </FeeTable>
  );
}
