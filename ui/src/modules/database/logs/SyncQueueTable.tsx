// The "Sync queue" tab: the organisation's queued changes, whatever their status.
import { Box } from '@mui/material';
import type { CommandView } from '../../../ui/data/useCommand';
import { RecordTable } from '../../../ui/list/RecordTable';
import { entryKey, figureText } from '../syncLogText';
import type { SyncQueueEntry } from '../types';
import { useDateFormat } from '../../dates/DateFormatProvider';

export interface SyncQueueTableProps {
  queue: CommandView<SyncQueueEntry[]>;
  shown: readonly SyncQueueEntry[];
}

export function SyncQueueTable({ queue, shown }: SyncQueueTableProps) {
  const { formatDateTime } = useDateFormat();
  return (
    <RecordTable
      columns={[
        { label: 'Collection', cell: (entry) => entry.collection },
        { label: 'Operation', cell: (entry) => entry.operation },
        { label: 'Retries', align: 'right', cell: (entry) => figureText(entry.retryCount) },
        { label: 'Created', sx: { whiteSpace: 'nowrap' }, cell: (entry) => formatDateTime(entry.createdAt) },
        { label: 'Last attempt', sx: { whiteSpace: 'nowrap' }, cell: (entry) => formatDateTime(entry.lastAttemptAt) },
        {
          label: 'Error',
          sx: { wordBreak: 'break-word' },
          cell: (entry) => <Box component="span" sx={{ color: entry.error ? 'error.main' : undefined }}>{entry.error || '—'}</Box>,
        },
      ]}
      rows={shown}
      rowKey={(entry, index) => entryKey(entry, 'collection', index)}
      total={queue.data?.length ?? 0}
      loading={queue.loading}
      failed={queue.error !== null}
      failedText={queue.error ?? undefined}
      emptyText="Sync queue is empty."
      noMatchText="No queued changes match the search."
    />
  );
}
