import type { FinanceRecord } from '../records';
import { textOf } from '../records';
import { Panel } from './FigureCard';
import { RecordTable, type RecordColumn } from '../../../ui/list/RecordTable';

/** The first five records of a list of the period. */
export interface RecentRecordsProps {
  title: string;
  rows: readonly FinanceRecord[];
  emptyText: string;
  columns: readonly RecordColumn<FinanceRecord>[];
  loading?: boolean;
}

export function RecentRecords({ title, rows, emptyText, columns, loading = false }: RecentRecordsProps) {
  return (
    <Panel title={title}>
      <RecordTable paged label={title} rows={rows.slice(0, 5)} rowKey={(row, i) => textOf(row._id, String(i))} emptyText={emptyText} columns={columns} loading={loading} />
    </Panel>
  );
}
