// The "Sync logs" tab: the organisation's newest log entries.
import { Chip, TableCell, TableRow } from '@mui/material';
import type { CommandView } from '../../../ui/data/useCommand';
import { RecordTable } from '../../../ui/list/RecordTable';
import { listStateOf } from '../../../ui/list/listState';
import { entryKey, figureText, localDateTime, logStatusColour } from '../syncLogText';
import type { SyncLogEntry } from '../types';

export interface SyncLogsTableProps {
  logs: CommandView<SyncLogEntry[]>;
  shown: readonly SyncLogEntry[];
}

export function SyncLogsTable({ logs, shown }: SyncLogsTableProps) {
  const total = logs.data?.length ?? 0;
  const state = listStateOf({ loading: logs.loading, failed: logs.error !== null, total, shown: shown.length });
  return (
    <RecordTable
      columns={['When', 'Operation', 'Collection', 'Status', { label: 'Duration', align: 'right' }, { label: 'Records', align: 'right' }, 'Error']}
      state={state}
      emptyText="No sync logs yet."
      noMatchText="No sync logs match the search."
      failedText={logs.error ?? undefined}
    >
      {shown.map((entry, index) => (
        <TableRow key={entryKey(entry, 'timestamp', index)}>
          <TableCell sx={{ whiteSpace: 'nowrap' }}>{localDateTime(entry.timestamp)}</TableCell>
          <TableCell>{entry.operation}</TableCell>
          <TableCell>{entry.collection}</TableCell>
          <TableCell><Chip size="small" label={entry.status} color={logStatusColour(entry.status)} /></TableCell>
          <TableCell align="right" sx={{ whiteSpace: 'nowrap' }}>{entry.durationMs !== undefined ? `${figureText(entry.durationMs)} ms` : '—'}</TableCell>
          <TableCell align="right">{figureText(entry.recordsAffected)}</TableCell>
          <TableCell sx={{ color: entry.error ? 'error.main' : undefined, wordBreak: 'break-word' }}>{entry.error || '—'}</TableCell>
        </TableRow>
      ))}
    </RecordTable>
  );
}
