import type { FinanceRecord } from '../records';
import { Panel } from './FigureCard';
import { RecordTable, type RecordColumn } from '../../../ui/list/RecordTable';
import { text } from '../../../ui/format/recordText';

/** The first five records of a list of the period. */
export function RecentRecords({ title, rows, emptyText, columns }: { title: string; rows: readonly FinanceRecord[]; emptyText: string; columns: readonly RecordColumn<FinanceRecord>[] }) {
  return (
    <Panel title={title}>
      <RecordTable paged label={title} rows={rows.slice(0, 5)} rowKey={(row, i) => text(row._id) || String(i)} emptyText={emptyText} columns={columns} />
    </Panel>
  );
}
