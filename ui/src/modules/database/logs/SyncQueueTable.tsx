// The "Sync queue" tab: the organisation's queued changes, whatever their status.
import { TableCell, TableRow } from '@mui/material';
import type { CommandView } from '../../../ui/data/useCommand';
import { RecordTable } from '../../../ui/list/RecordTable';
import { listStateOf } from '../../../ui/list/listState';
import { entryKey, figureText, localDateTime } from '../syncLogText';
import type { SyncQueueEntry } from '../types';

export interface SyncQueueTableProps {
  queue: CommandView<SyncQueueEntry[]>;
  shown: readonly SyncQueueEntry[];
}

export function SyncQueueTable({ queue, shown }: SyncQueueTableProps) {
  const total = queue.data?.length ?? 0;
  const state = listStateOf({ loading: queue.loading, failed: queue.error !== null, total, shown: shown.length });
  return (
    <RecordTable
      columns={['Collection', 'Operation', { label: 'Retries', align: 'right' }, 'Created', 'Last attempt', 'Error']}
      state={state}
      emptyText="Sync queue is empty."
      noMatchText="No queued changes match the search."
      failedText={queue.error ?? undefined}
    >
      {shown.map((entry, index) => (
        <TableRow key={entryKey(entry, 'collection', index)}>
          <TableCell>{entry.collection}</TableCell>
          <TableCell>{entry.operation}</TableCell>
          <TableCell align="right">{figureText(entry.retryCount)}</TableCell>
          <TableCell sx={{ whiteSpace: 'nowrap' }}>{localDateTime(entry.createdAt)}</TableCell>
          <TableCell sx={{ whiteSpace: 'nowrap' }}>{localDateTime(entry.lastAttemptAt)}</TableCell>
          <TableCell sx={{ color: entry.error ? 'error.main' : undefined, wordBreak: 'break-word' }}>{entry.error || '—'}</TableCell>
        </TableRow>
      ))}
    </RecordTable>
  );
}
