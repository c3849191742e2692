// The newest journal entries; each opens to show its lines.
import { Card, CardContent } from '@mui/material';
import { formatSignedUsd } from '../../ui/format/money';
import { RecordTable, type RecordColumn, type RowDetail } from '../../ui/list/RecordTable';
import type { JournalEntryRow } from './ledgerRecords';

export interface JournalViewProps {
  entries: readonly JournalEntryRow[];
  loading: boolean;
}

type JournalLine = JournalEntryRow['lines'][number];

const shortDate = (iso: string) => {
  const date = new Date(iso);
  return Number.isNaN(date.getTime()) ? '—' : date.toLocaleString('en-US', { month: 'short', day: 'numeric', year: 'numeric', hour: '2-digit', minute: '2-digit' });
};

const lineColumns: RecordColumn<JournalLine>[] = [
  { label: 'Account', cell: (line) => `${line.accountCode} ${line.accountName}` },
  { label: 'Debit', align: 'right', cell: (line) => formatSignedUsd(line.debit) },
  { label: 'Credit', align: 'right', cell: (line) => formatSignedUsd(line.credit) },
];

const entryColumns: RecordColumn<JournalEntryRow>[] = [
  { label: 'Posted', cell: (entry) => shortDate(entry.postedAt) },
  { label: 'Memo', cell: (entry) => entry.memo || '—' },
  { label: 'Source', hideBelow: 'sm', cell: (entry) => entry.sourceType || '—' },
  { label: 'Amount', align: 'right', cell: (entry) => formatSignedUsd(entry.lines.reduce((sum, line) => sum + line.debit, 0)) },
];

const entryLines: RowDetail<JournalEntryRow> = {
  toggleLabel: (open) => (open ? 'Hide lines' : 'Show lines'),
  content: (entry) => (
    <RecordTable
      label={`Lines of ${entry.memo || entry.sourceRef}`}
      columns={lineColumns}
      rows={entry.lines}
      rowKey={(_, index) => String(index)}
      emptyText="No lines"
    />
  ),
};

export function JournalView({ entries, loading }: JournalViewProps) {
  return (
    <Card variant="outlined">
      <CardContent>
        <RecordTable
          label="Journal entries"
          columns={entryColumns}
          rows={entries}
          rowKey={(entry, index) => entry.id || `entry-${index}`}
          rowDetail={entryLines}
          loading={loading}
          emptyText="No journal entries yet"
        />
      </CardContent>
    </Card>
  );
}
