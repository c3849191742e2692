// A table of finance records, one page at a time, with a text in place of
// rows when empty.
import { Table, TableBody, TableCell, TableContainer, TableHead, TableRow, Typography } from '@mui/material';
import type { ReactNode } from 'react';
import { ListPager } from '../../../ui/list/ListPager';
import { usePagedRows } from '../../../ui/list/usePagedRows';

export interface RecordColumn<T> {
  label: string;
  align?: 'right';
  cell: (row: T) => ReactNode;
}

export interface RecordTableProps<T> {
  columns: readonly RecordColumn<T>[];
  rows: readonly T[];
  rowKey: (row: T, index: number) => string;
  emptyText: string;
  loading?: boolean;
  label?: string;
  /** Changes with the search and filters, taking the table back to its first page. */
  resetKey?: string;
}

export function RecordTable<T>({ columns, rows, rowKey, emptyText, loading = false, label, resetKey = '' }: RecordTableProps<T>) {
  const paged = usePagedRows(rows, resetKey);
  return (
    <>
      <TableContainer>
        <Table size="small" aria-label={label}>
          <TableHead>
            <TableRow>
              {columns.map((column) => <TableCell key={column.label} align={column.align}>{column.label}</TableCell>)}
            </TableRow>
          </TableHead>
          <TableBody>
            {paged.rows.length === 0 && (
              <TableRow>
                <TableCell colSpan={columns.length}>
                  <Typography variant="body2" color="text.secondary">{loading ? 'Loading…' : emptyText}</Typography>
                </TableCell>
              </TableRow>
            )}
            {paged.rows.map((row, index) => (
              <TableRow key={rowKey(row, index)} hover>
                {columns.map((column) => <TableCell key={column.label} align={column.align}>{column.cell(row)}</TableCell>)}
              </TableRow>
            ))}
          </TableBody>
        </Table>
      </TableContainer>
      <ListPager paged={paged} />
    </>
  );
}
