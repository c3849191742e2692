import { Table, TableBody, TableCell, TableContainer, TableHead, TableRow } from '@mui/material';
import type { ReactNode } from 'react';
import { ListStateRows } from '../../../ui/list/ListStateRows';
import { listStateOf, type ListState } from '../../../ui/list/listState';
import { searched, type SearchedTab } from '../feeForms';

/** A column heading; money columns are right-aligned. */
export type FeeColumn = string | { label: string; align?: 'right'; minWidth?: number };

export interface FeeTableProps {
  columns: readonly FeeColumn[];
  state: ListState;
  emptyText: string;
  noMatchText: string;
  /** The rows, drawn only when the list has rows to show. */
  children: ReactNode;
}

export function FeeTable({ columns, state, emptyText, noMatchText, children }: FeeTableProps) {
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
          <ListStateRows state={state} columns={columns.length} emptyText={emptyText} noMatchText={noMatchText} />
          {state === 'rows' && children}
        </TableBody>
      </Table>
    </TableContainer>
  );
}

/** The rows a tab shows after its search, and what the table draws for them. */
export function shownRows<T extends object>(rows: readonly T[], tab: SearchedTab, search: string, load: { loading: boolean; failed: boolean }) {
  const shown = searched(rows, tab, search);
  return { shown, state: listStateOf({ ...load, total: rows.length, shown: shown.length }) };
}
