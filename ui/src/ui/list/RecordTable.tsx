// A list page's table: the column headings, the rows drawn in place of
// records while loading, when empty or when nothing matches, and the rows.
import { Table, TableBody, TableCell, TableContainer, TableHead, TableRow } from '@mui/material';
import type { ReactNode } from 'react';
import { ListStateRows } from './ListStateRows';
import type { ListState } from './listState';

/** A column heading; money and action columns are right-aligned. */
export type RecordColumn = string | { label: string; align?: 'right'; minWidth?: number };

export interface RecordTableProps {
  columns: readonly RecordColumn[];
  state: ListState;
  emptyText: string;
  noMatchText: string;
  /** Shown in place of rows when the first load failed; the shared text when left out. */
  failedText?: string;
  /** The rows, drawn only when the list has rows to show. */
  children: ReactNode;
}

export function RecordTable({ columns, state, emptyText, noMatchText, failedText, children }: RecordTableProps) {
  return (
    <TableContainer>
      <Table size="small">
        <TableHead>
          <TableRow>
            {columns.map((column, index) => {
              const { label, align, minWidth } = typeof column === 'string' ? { label: column, align: undefined, minWidth: undefined } : column;
              return <TableCell key={index} align={align} sx={minWidth ? { minWidth } : undefined}>{label}</TableCell>;
            })}
          </TableRow>
        </TableHead>
        <TableBody>
          <ListStateRows state={state} columns={columns.length} emptyText={emptyText} noMatchText={noMatchText} failedText={failedText} />
          {state === 'rows' && children}
        </TableBody>
      </Table>
    </TableContainer>
  );
}
