// The "Audit activity" tab: the school's newest audit entries.
import { TableCell, TableRow } from '@mui/material';
import type { CommandView } from '../../../ui/data/useCommand';
import { orDash, text, type Row } from '../../../ui/format/recordText';
import { RecordTable } from '../../../ui/list/RecordTable';
import { listStateOf } from '../../../ui/list/listState';
import { localDateTime } from '../syncLogText';

export interface AuditActivityTableProps {
  audit: CommandView<Row[]>;
  shown: readonly Row[];
}

export function AuditActivityTable({ audit, shown }: AuditActivityTableProps) {
  const total = audit.data?.length ?? 0;
  const state = listStateOf({ loading: audit.loading, failed: audit.error !== null, total, shown: shown.length });
  return (
    <RecordTable
      columns={['When', 'Action', 'Resource', 'Actor']}
      state={state}
      emptyText="No audit activity yet."
      noMatchText="No audit activity matches the search."
      failedText={audit.error ?? undefined}
    >
      {shown.map((entry, index) => (
        <TableRow key={text(entry, '_id') || `audit-${index}`}>
          <TableCell sx={{ whiteSpace: 'nowrap' }}>{localDateTime(entry.timestamp)}</TableCell>
          <TableCell>{orDash(text(entry, 'action'))}</TableCell>
          <TableCell sx={{ wordBreak: 'break-word' }}>{orDash([text(entry, 'resource'), text(entry, 'resourceId')].filter(Boolean).join(' · '))}</TableCell>
          <TableCell sx={{ wordBreak: 'break-word' }}>{orDash(text(entry, 'actorName') || text(entry, 'actorId'))}</TableCell>
        </TableRow>
      ))}
    </RecordTable>
  );
}
