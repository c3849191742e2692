// The "Audit activity" tab: the school's newest audit entries.
import type { CommandView } from '../../../ui/data/useCommand';
import { orDash, text, type Row } from '../../../ui/format/recordText';
import { RecordTable } from '../../../ui/list/RecordTable';
import { useDateFormat } from '../../dates/DateFormatProvider';

export interface AuditActivityTableProps {
  audit: CommandView<Row[]>;
  shown: readonly Row[];
}

export function AuditActivityTable({ audit, shown }: AuditActivityTableProps) {
  const { formatDateTime } = useDateFormat();
  return (
    <RecordTable
      columns={[
        { label: 'When', sx: { whiteSpace: 'nowrap' }, cell: (entry) => formatDateTime(entry.timestamp) },
        { label: 'Action', cell: (entry) => orDash(text(entry.action)) },
        { label: 'Resource', sx: { wordBreak: 'break-word' }, cell: (entry) => orDash([text(entry.resource), text(entry.resourceId)].filter(Boolean).join(' · ')) },
        { label: 'Actor', sx: { wordBreak: 'break-word' }, cell: (entry) => orDash(text(entry.actorName) || text(entry.actorId)) },
      ]}
      rows={shown}
      rowKey={(entry, index) => text(entry._id) || `audit-${index}`}
      total={audit.data?.length ?? 0}
      loading={audit.loading}
      failed={audit.error !== null}
      failedText={audit.error ?? undefined}
      emptyText="No audit activity yet."
      noMatchText="No audit activity matches the search."
    />
  );
}
