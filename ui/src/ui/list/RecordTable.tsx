// The one table of stored records: a heading per column, placeholders while
// the first load runs, the failure, the invitation when there is no record
// at all, "nothing matches" when the search and filters hide every record,
// then the rows, optionally one page at a time.
import { Table, TableBody, TableCell, TableContainer, TableHead, TableRow, type SxProps, type Theme } from '@mui/material';
import type { ReactNode } from 'react';
import { ListPager } from './ListPager';
import { ListStateRows } from './ListStateRows';
import { listStateOf } from './listState';
import { LIST_PAGE_SIZE, usePagedRows } from './usePagedRows';

export interface RecordColumn<T> {
  label: string;
  /** Money and action columns are right-aligned. */
  align?: 'right';
  minWidth?: number;
  /** The style of the column's body cells (a bold name, a clipped text). */
  sx?: SxProps<Theme>;
  cell: (row: T) => ReactNode;
}

export interface RecordTableProps<T> {
  columns: readonly RecordColumn<T>[];
  /** The records left after the search and filters. */
  rows: readonly T[];
  rowKey: (row: T, index: number) => string;
  /** Records before the search and filters, which tells "empty" from "nothing matches"; the rows when left out. */
  total?: number;
  loading?: boolean;
  /** A failed first load: the failure's text stands in place of the rows. */
  failed?: boolean;
  failedText?: string;
  emptyText: string;
  noMatchText?: string;
  /** The table's accessible name. */
  label?: string;
  /** Shows 25 rows at a time with a page bar under the table. */
  paged?: boolean;
  /** Changes with the search and filters, taking a paged table back to its first page. */
  resetKey?: string;
  /** A border around the table, for tables that stand alone on a page. */
  outlined?: boolean;
}

export function RecordTable<T>({
  columns, rows, rowKey, total = rows.length, loading = false, failed = false, failedText, emptyText,
  noMatchText = 'Nothing matches the search.', label, paged = false, resetKey = '', outlined = false,
}: RecordTableProps<T>) {
  const page = usePagedRows(rows, resetKey, paged ? LIST_PAGE_SIZE : Math.max(rows.length, 1));
  const state = listStateOf({ loading, failed, total, shown: rows.length });
  return (
    <>
      <TableContainer sx={outlined ? { border: 1, borderColor: 'divider', borderRadius: 2 } : undefined}>
        <Table size="small" aria-label={label}>
          <TableHead>
            <TableRow>
              {columns.map((column, index) => (
                <TableCell key={index} align={column.align} sx={column.minWidth ? { minWidth: column.minWidth } : undefined}>{column.label}</TableCell>
              ))}
            </TableRow>
          </TableHead>
          <TableBody>
            <ListStateRows state={state} columns={columns.length} emptyText={emptyText} noMatchText={noMatchText} failedText={failedText} />
            {state === 'rows' && page.rows.map((row, index) => (
              <TableRow key={rowKey(row, index)} hover>
                {columns.map((column, at) => <TableCell key={at} align={column.align} sx={column.sx}>{column.cell(row)}</TableCell>)}
              </TableRow>
            ))}
          </TableBody>
        </Table>
      </TableContainer>
      {paged && <ListPager paged={page} />}
    </>
  );
}
