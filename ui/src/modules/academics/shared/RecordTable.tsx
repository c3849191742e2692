import type { ReactNode } from 'react';
import { RecordTable as ListTable, type RecordColumn } from '../../../ui/list/RecordTable';
import { listStateOf } from '../../../ui/list/listState';

export interface AcademicTableProps {
  columns: readonly RecordColumn[];
  total: number;
  shownCount: number;
  loading: boolean;
  failed: boolean;
  emptyText: string;
  children: ReactNode;
}

/** An academic list: the shared table with its state worked out from the counts. */
export function RecordTable({ columns, total, shownCount, loading, failed, emptyText, children }: AcademicTableProps) {
  const state = listStateOf({ loading, failed, total, shown: shownCount });
  return <ListTable columns={columns} state={state} emptyText={emptyText} noMatchText="Nothing matches the search.">{children}</ListTable>;
}
