// The one table of stored records: a heading per column, placeholders while
// the first load runs, the failure, the invitation when there is no record
// at all (with its button when the page offers one), "nothing matches" when
// the search and filters hide every record, then the rows, optionally one
// page at a time. Rows may open on a click or from the keyboard, or unfold a
// detail under them; on a narrow screen columns that are not key columns may
// give way, or a wide table may stand its rows one under the other.
import { Table, TableBody, TableCell, TableContainer, TableHead, TableRow, type SxProps, type Theme } from '@mui/material';
import { useState } from 'react';
import { ListPager } from './ListPager';
import { ListStateRows, type EmptyAction } from './ListStateRows';
import { listStateOf } from './listState';
import { columnCellSx, type NarrowBreakpoint, type RecordColumn } from './recordColumn';
import { stackedRowsBelow } from './stackedRows';
import { RecordRow, type RowDetail } from './RecordRow';
import { LIST_PAGE_SIZE, usePagedRows } from './usePagedRows';
import { useScrollsSideways } from './useScrollsSideways';

export type { RecordColumn } from './recordColumn';
export type { RowDetail } from './RecordRow';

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
  /** A second line under the empty text; with it or a button the empty state stands centred. */
  emptyHint?: string;
  emptyAction?: EmptyAction;
  noMatchText?: string;
  /** The table's accessible name, saying what it holds ("Fee invoices"); a frame that scrolls sideways is named by it too. */
  label: string;
  /** Shows 25 rows at a time with a page bar under the table. */
  paged?: boolean;
  /** Changes with the search and filters, taking a paged table back to its first page. */
  resetKey?: string;
  /** A border around the table, for tables that stand alone on a page. */
  outlined?: boolean;
  /** Opens a record; its row is then reachable with Tab and opens with Enter or Space too. */
  onRowClick?: (row: T) => void;
  /** Rows unfold this under them, one at a time, from a toggle in a leading column. */
  rowDetail?: RowDetail<T>;
  /** Below this breakpoint each row stands as a block of "column: value" lines. */
  stackBelow?: NarrowBreakpoint;
  /** The style of the table's frame (a margin above it). */
  sx?: SxProps<Theme>;
}

export function RecordTable<T>({
  columns, rows, rowKey, total = rows.length, loading = false, failed = false, failedText, emptyText, emptyHint, emptyAction,
  noMatchText = 'Nothing matches the search.', label, paged = false, resetKey = '', outlined = false, onRowClick, rowDetail, stackBelow, sx,
}: RecordTableProps<T>) {
  const page = usePagedRows(rows, resetKey, paged ? LIST_PAGE_SIZE : Math.max(rows.length, 1));
  const [openKey, setOpenKey] = useState<string | null>(null);
  const state = listStateOf({ loading, failed, total, shown: rows.length });
  // The detail toggle takes a leading column of its own.
  const lead = rowDetail ? 1 : 0;
  const frame = [outlined && { border: 1, borderColor: 'divider', borderRadius: 2 }, ...(Array.isArray(sx) ? sx : [sx])] as SxProps<Theme>;
  // A table wider than its frame (a phone) scrolls inside it: the frame is
  // then a named Tab stop, so the arrow keys scroll it.
  const { ref, scrolls } = useScrollsSideways<HTMLDivElement>();
  const reachable = scrolls ? { tabIndex: 0, role: 'region', 'aria-label': label } : {};
  return (
    <>
      <TableContainer ref={ref} sx={frame} {...reachable}>
        <Table size="small" aria-label={label} sx={stackBelow ? stackedRowsBelow(stackBelow) : undefined}>
          <TableHead>
            <TableRow>
              {rowDetail && <TableCell padding="checkbox" />}
              {columns.map((column, index) => (
                <TableCell key={index} align={column.align} sx={columnCellSx(column, column.minWidth ? { minWidth: column.minWidth } : undefined)}>{column.label}</TableCell>
              ))}
            </TableRow>
          </TableHead>
          <TableBody>
            <ListStateRows
              state={state}
              columns={columns.length + lead}
              emptyText={emptyText}
              emptyHint={emptyHint}
              emptyAction={emptyAction}
              noMatchText={noMatchText}
              failedText={failedText}
              placeholderCellSx={(at) => (at < lead ? undefined : columnCellSx(columns[at - lead], undefined))}
            />
            {state === 'rows' && page.rows.map((row, index) => {
              const key = rowKey(row, index);
              return (
                <RecordRow
                  key={key}
                  row={row}
                  columns={columns}
                  onOpen={onRowClick}
                  detail={rowDetail}
                  detailOpen={openKey === key}
                  onToggleDetail={() => setOpenKey(openKey === key ? null : key)}
                  stacked={stackBelow !== undefined}
                />
              );
            })}
          </TableBody>
        </Table>
      </TableContainer>
      {paged && <ListPager paged={page} />}
    </>
  );
}
