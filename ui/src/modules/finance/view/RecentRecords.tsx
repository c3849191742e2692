import type { FinanceRecord } from '../records';
import { Panel } from './FigureCard';
import { RecordTable, type RecordColumn } from '../../../ui/list/RecordTable';
import { text } from '../../../ui/format/recordText';

/** The first five records of a list of the period. */
export interface RecentRecordsProps {
  title: string;
  rows: readonly FinanceRecord[];
  /** True until the list arrives: placeholder rows instead of the empty text. */
  loading?: boolean;
  emptyText: string;
  columns: readonly RecordColumn<FinanceRecord>[];
}

export function RecentRecords({ title, rows, loading = false, emptyText, columns }: RecentRecordsProps) {
  return (
    <Panel title={title}>
      <RecordTable paged label={title} rows={rows.slice(0, 5)} loading={loading} rowKey={(row, i) => text(row._id) || String(i)} emptyText={emptyText} columns={columns} />
    </Panel>
  );
}
