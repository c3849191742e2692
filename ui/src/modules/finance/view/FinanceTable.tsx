// A list of finance records, 25 at a time, each row keyed by its record's id.
import type { FinanceRecord } from '../records';
import { RecordTable, type RecordTableProps } from '../../../ui/list/RecordTable';
import { text } from '../../../ui/format/recordText';

export type FinanceTableProps = Pick<RecordTableProps<FinanceRecord>, 'label' | 'rows' | 'loading' | 'emptyText' | 'columns'>;

const recordKey = (row: FinanceRecord, index: number) => text(row._id) || String(index);

export function FinanceTable(props: FinanceTableProps) {
  return <RecordTable<FinanceRecord> paged rowKey={recordKey} {...props} />;
}
