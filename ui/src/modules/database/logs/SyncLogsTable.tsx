// The "Sync logs" tab: the organisation's newest log entries.
import { Box, Chip } from '@mui/material';
import type { CommandView } from '../../../ui/data/useCommand';
import { RecordTable } from '../../../ui/list/RecordTable';
import { entryKey, figureText, logStatusColour } from '../syncLogText';
import type { SyncLogEntry } from '../types';
import { useDateFormat } from '../../dates/DateFormatProvider';

export interface SyncLogsTableProps {
  logs: CommandView<SyncLogEntry[]>;
  shown: readonly SyncLogEntry[];
}

export function SyncLogsTable({ logs, shown }: SyncLogsTableProps) {
  const { formatDateTime } = useDateFormat();
  return (
    <RecordTable
      columns={[
        { label: 'When', sx: { whiteSpace: 'nowrap' }, cell: (entry) => formatDateTime(entry.timestamp) },
        { label: 'Operation', cell: (entry) => entry.operation },
        { label: 'Collection', cell: (entry) => entry.collection },
        { label: 'Status', cell: (entry) => <Chip size="small" label={entry.status} color={logStatusColour(entry.status)} /> },
        { label: 'Duration', align: 'right', sx: { whiteSpace: 'nowrap' }, cell: (entry) => (entry.durationMs !== undefined ? `${figureText(entry.durationMs)} ms` : '—') },
        { label: 'Records', align: 'right', cell: (entry) => figureText(entry.recordsAffected) },
        {
          label: 'Error',
          sx: { wordBreak: 'break-word' },
          cell: (entry) => <Box component="span" sx={{ color: entry.error ? 'error.main' : undefined }}>{entry.error || '—'}</Box>,
        },
      ]}
      rows={shown}
      rowKey={(entry, index) => entryKey(entry, 'timestamp', index)}
      total={logs.data?.length ?? 0}
      loading={logs.loading}
      failed={logs.error !== null}
      failedText={logs.error ?? undefined}
      emptyText="No sync logs yet."
      noMatchText="No sync logs match the search."
    />
  );
}
