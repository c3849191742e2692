// "Outstanding": the students who still owe fees, earlier terms' arrears
// included, largest balance first. Balances that could not be read show as a
// dash and the failure's text, never as nobody owing.
import { Stack, Typography } from '@mui/material';
import { useMemo } from 'react';
import { readFailed, useCommand } from '../../../ui/data/useCommand';
import { useSchoolMoney } from '../../currencies/useSchoolMoney';
import { debtorRows, owingRows, type DebtorRow } from '../../fees/debtorRows';
import { getStudentsWithBalances } from '../../school/api';
import { FigureCard, FigureGrid } from '../../../ui/page/FigureCard';
import { RecordTable } from '../../../ui/list/RecordTable';

export function OutstandingTab() {
  const balances = useCommand(() => getStudentsWithBalances(), [], { shown: 'inline' });
  const unread = readFailed(balances);
  const money = useSchoolMoney();
  // A student in credit owes nothing: the Debtors tab of /fees shows the credit.
  const rows = useMemo(() => owingRows(debtorRows(balances.data ?? [])), [balances.data]);
  const total = rows.reduce((sum, row) => sum + row.remaining, 0);
  return (
    <Stack spacing={2}>
      <div>
        <Typography variant="h6" component="h3" fontWeight={700}>Outstanding term fees</Typography>
        <Typography variant="body2" color="text.secondary">Students who still owe fees, earlier terms' arrears included.</Typography>
      </div>
      <FigureGrid columns={2} loading={balances.loading}>
        <FigureCard label="Students owing" value={unread ? '—' : rows.length} />
        <FigureCard label="Total outstanding" value={unread ? '—' : money(total)} tone={total > 0 ? 'warning' : undefined} />
      </FigureGrid>
      <RecordTable<DebtorRow> paged
        label="Outstanding term fees"
        rows={rows}
        loading={balances.loading}
        failed={unread}
        failedText={balances.error ?? undefined}
        rowKey={(row) => row._id}
        emptyText="No outstanding term fee balances"
        columns={[
          { label: 'Student', cell: (row) => <>{row.name}<Typography variant="caption" display="block" color="text.secondary">{row.studentNumber}</Typography></> },
          { label: 'Class', cell: (row) => row.className || '—' },
          { label: 'Term', cell: (row) => row.termLabel || '—' },
          { label: 'Term fee', align: 'right', cell: (row) => money(row.feesPerTerm) },
          { label: 'Paid', align: 'right', cell: (row) => money(row.paidThisTerm) },
          { label: 'Arrears', align: 'right', cell: (row) => money(row.arrears) },
          { label: 'Remaining', align: 'right', cell: (row) => money(row.remaining) },
          { label: '% paid', align: 'right', cell: (row) => `${Math.round(row.percentPaid)}%` },
        ]}
      />
    </Stack>
  );
}
