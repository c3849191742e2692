// The three tables of /logs: the school's newest audit entries, the
// organisation's newest sync log entries, and its queued changes whatever
// their status. Each shows its load's state and the search's matches.
import { Box, Chip } from '@mui/material';
import type { CommandView } from '../../../ui/data/useCommand';
import { orDash, text } from '../../../ui/format/recordText';
import { RecordTable, type RecordColumn, type RecordTableProps } from '../../../ui/list/RecordTable';
import { useDateFormat } from '../../dates/DateFormatProvider';
import { entryKey, figureText, logStatusColour } from '../syncLogText';
import type { SyncLogEntry, SyncQueueEntry } from '../types';
import type { Row } from '../../../api/answers';

type LogTableProps<T> = Pick<RecordTableProps<T>, 'label' | 'columns' | 'rowKey' | 'emptyText' | 'noMatchText'> & {
  view: CommandView<T[]>;
  /** The entries left after the search and filters. */
  shown: readonly T[];
};

function LogTable<T>({ view, shown, ...table }: LogTableProps<T>) {
  return (
    <RecordTable
      {...table}
      rows={shown}
      total={view.data?.length ?? 0}
      loading={view.loading}
      failed={view.error !== null}
      failedText={view.error ?? undefined}
    />
  );
}

const errorColumn: RecordColumn<{ error?: string | null }> = {
  label: 'Error',
  sx: { wordBreak: 'break-word' },
  cell: (entry) => <Box component="span" sx={{ color: entry.error ? 'error.main' : undefined }}>{entry.error || '—'}</Box>,
};

export function AuditActivityTable({ audit, shown }: { audit: CommandView<Row[]>; shown: readonly Row[] }) {
  const { formatDateTime } = useDateFormat();
  return (
    <LogTable
      label="Audit activity"
      view={audit}
      shown={shown}
      columns={[
        { label: 'When', sx: { whiteSpace: 'nowrap' }, cell: (entry) => formatDateTime(entry.timestamp) },
        { label: 'Action', cell: (entry) => orDash(text(entry.action)) },
        { label: 'Resource', sx: { wordBreak: 'break-word' }, cell: (entry) => orDash([text(entry.resource), text(entry.resourceId)].filter(Boolean).join(' · ')) },
        { label: 'Actor', sx: { wordBreak: 'break-word' }, cell: (entry) => orDash(text(entry.actorName) || text(entry.actorId)) },
      ]}
      rowKey={(entry, index) => text(entry._id) || `audit-${index}`}
      emptyText="No audit activity yet."
      noMatchText="No audit activity matches the search."
    />
  );
}

export function SyncLogsTable({ logs, shown }: { logs: CommandView<SyncLogEntry[]>; shown: readonly SyncLogEntry[] }) {
  const { formatDateTime } = useDateFormat();
  return (
    <LogTable
      label="Sync logs"
      view={logs}
      shown={shown}
      columns={[
        { label: 'When', sx: { whiteSpace: 'nowrap' }, cell: (entry) => formatDateTime(entry.timestamp) },
        { label: 'Operation', cell: (entry) => entry.operation },
        { label: 'Collection', cell: (entry) => entry.collection },
        { label: 'Status', cell: (entry) => <Chip size="small" label={entry.status} color={logStatusColour(entry.status)} /> },
        { label: 'Duration', align: 'right', sx: { whiteSpace: 'nowrap' }, cell: (entry) => (entry.durationMs !== undefined ? `${figureText(entry.durationMs)} ms` : '—') },
        { label: 'Records', align: 'right', cell: (entry) => figureText(entry.recordsAffected) },
        errorColumn,
      ]}
      rowKey={(entry, index) => entryKey(entry, 'timestamp', index)}
      emptyText="No sync logs yet."
      noMatchText="No sync logs match the search."
    />
  );
}

export function SyncQueueTable({ queue, shown }: { queue: CommandView<SyncQueueEntry[]>; shown: readonly SyncQueueEntry[] }) {
  const { formatDateTime } = useDateFormat();
  return (
    <LogTable
      label="Sync queue"
      view={queue}
      shown={shown}
      columns={[
        { label: 'Collection', cell: (entry) => entry.collection },
        { label: 'Operation', cell: (entry) => entry.operation },
        { label: 'Retries', align: 'right', cell: (entry) => figureText(entry.retryCount) },
        { label: 'Created', sx: { whiteSpace: 'nowrap' }, cell: (entry) => formatDateTime(entry.createdAt) },
        { label: 'Last attempt', sx: { whiteSpace: 'nowrap' }, cell: (entry) => formatDateTime(entry.lastAttemptAt) },
        errorColumn,
      ]}
      rowKey={(entry, index) => entryKey(entry, 'collection', index)}
      emptyText="Sync queue is empty."
      noMatchText="No queued changes match the search."
    />
  );
}
