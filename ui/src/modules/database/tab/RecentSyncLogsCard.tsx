// "Sync logs": the latest entries of the organisation's log, newest first.
import { Card, Chip, Stack, Table, TableBody, TableCell, TableContainer, TableHead, TableRow } from '@mui/material';
import { CardHeading } from '../../../ui/page/CardHeading';
import { entryKey } from '../syncLogText';
import type { SyncLogEntry } from '../types';
import { useDateFormat } from '../../dates/DateFormatProvider';

export function RecentSyncLogsCard({ entries }: { entries: readonly SyncLogEntry[] }) {
  const { formatDateTime } = useDateFormat();
  return (
    <Card>
      <Stack spacing={1.5}>
        <CardHeading title="Sync logs" />
        <TableContainer>
          <Table size="small">
            <TableHead>
              <TableRow>
                {['Time', 'Operation', 'Collection', 'Status', 'Duration', 'Error'].map((label) => <TableCell key={label}>{label}</TableCell>)}
              </TableRow>
            </TableHead>
            <TableBody>
              {entries.map((entry, index) => (
                <TableRow key={entryKey(entry, 'timestamp', index)}>
                  <TableCell sx={{ whiteSpace: 'nowrap' }}>{formatDateTime(entry.timestamp)}</TableCell>
                  <TableCell>{entry.operation}</TableCell>
                  <TableCell>{entry.collection}</TableCell>
                  <TableCell><Chip size="small" label={entry.status} color={entry.status === 'success' ? 'success' : 'error'} /></TableCell>
                  <TableCell>{entry.durationMs !== undefined ? `${String(entry.durationMs)}ms` : ''}</TableCell>
                  <TableCell sx={{ color: entry.error ? 'error.main' : undefined }}>{entry.error || '—'}</TableCell>
                </TableRow>
              ))}
            </TableBody>
          </Table>
        </TableContainer>
      </Stack>
    </Card>
  );
}
