// "Sync logs": the latest entries of the organisation's log, newest first.
import { Chip, Typography } from '@mui/material';
import { RecordTable, type RecordColumn } from '../../../ui/list/RecordTable';
import { HeadedCard } from '../../../ui/page/CardHeading';
import { entryKey } from '../syncLogText';
import type { SyncLogEntry } from '../types';
import { useDateFormat } from '../../dates/DateFormatProvider';

const columnsFor = (formatDateTime: (value: unknown) => string): RecordColumn<SyncLogEntry>[] => [
  { label: 'Time', sx: { whiteSpace: 'nowrap' }, cell: (entry) => formatDateTime(entry.timestamp) },
  { label: 'Operation', cell: (entry) => entry.operation },
  { label: 'Collection', cell: (entry) => entry.collection },
  { label: 'Status', cell: (entry) => <Chip size="small" label={entry.status} color={entry.status === 'success' ? 'success' : 'error'} /> },
  { label: 'Duration', cell: (entry) => (entry.durationMs !== undefined ? `${String(entry.durationMs)}ms` : '') },
  { label: 'Error', cell: (entry) => <Typography component="span" variant="body2" color={entry.error ? 'error' : undefined}>{entry.error || '—'}</Typography> },
];

/** Shown only when the log holds entries. */
export function RecentSyncLogsCard({ entries }: { entries: readonly SyncLogEntry[] }) {
  const { formatDateTime } = useDateFormat();
  return (
    <HeadedCard title="Sync logs">
      <RecordTable label="Recent sync logs" columns={columnsFor(formatDateTime)} rows={entries} rowKey={(entry, index) => entryKey(entry, 'timestamp', index)} emptyText="No sync logs yet." />
    </HeadedCard>
  );
}
