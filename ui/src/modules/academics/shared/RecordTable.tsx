import { Table, TableBody, TableCell, TableContainer, TableHead, TableRow } from '@mui/material';
import type { ReactNode } from 'react';
import { ListStateRows } from '../../../ui/list/ListStateRows';
import { listStateOf } from '../../../ui/list/listState';

export type RecordColumn = string | { label: string; align: 'right' };

export interface RecordTableProps {
  columns: readonly RecordColumn[];
  total: number;
  shownCount: number;
  loading: boolean;
  failed: boolean;
  emptyText: string;
  /** The rows, drawn only when there are rows to show. */
  children: ReactNode;
}

/** An academic list: its placeholders, empty and no-match rows, then the rows. */
export function RecordTable({ columns, total, shownCount, loading, failed, emptyText, children }: RecordTableProps) {
  const state = listStateOf({ loading, failed, total, shown: shownCount });
  return (
    <TableContainer>
      <Table size="small">
        <TableHead>
          <TableRow>
            {columns.map((column, index) => (typeof column === 'string'
              ? <TableCell key={index}>{column}</TableCell>
              : <TableCell key={index} align={column.align}>{column.label}</TableCell>))}
          </TableRow>
        </TableHead>
        <TableBody>
          <ListStateRows state={state} columns={columns.length} emptyText={emptyText} noMatchText="Nothing matches the search." />
          {state === 'rows' && children}
        </TableBody>
      </Table>
    </TableContainer>
  );
}
