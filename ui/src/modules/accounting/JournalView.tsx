// The newest journal entries; each opens to show its lines.
import { Card, CardContent } from '@mui/material';
import { formatUsd } from '../../ui/format/money';
import { RecordTable, type RecordColumn, type RowDetail } from '../../ui/list/RecordTable';
import type { JournalEntryRow } from './ledgerRecords';
import { useDateFormat } from '../dates/DateFormatProvider';

export interface JournalViewProps {
  entries: readonly JournalEntryRow[];
  loading: boolean;
}

type JournalLine = JournalEntryRow['lines'][number];

const lineColumns: RecordColumn<JournalLine>[] = [
  { label: 'Account', cell: (line) => `${line.accountCode} ${line.accountName}` },
  { label: 'Debit', align: 'right', cell: (line) => formatUsd(line.debit) },
  { label: 'Credit', align: 'right', cell: (line) => formatUsd(line.credit) },
];

const entryColumns = (formatDateTime: (value: unknown) => string): RecordColumn<JournalEntryRow>[] => [
  { label: 'Posted', cell: (entry) => formatDateTime(entry.postedAt) },
  { label: 'Memo', cell: (entry) => entry.memo || '—' },
  { label: 'Source', hideBelow: 'sm', cell: (entry) => entry.sourceType || '—' },
  { label: 'Amount', align: 'right', cell: (entry) => formatUsd(entry.lines.reduce((sum, line) => sum + line.debit, 0)) },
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
  const { formatDateTime } = useDateFormat();
  return (
    <Card variant="outlined">
      <CardContent>
        <RecordTable
          label="Journal entries"
          columns={entryColumns(formatDateTime)}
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
