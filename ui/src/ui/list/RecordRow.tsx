// One record's row. A row that opens something (details, a receipt) is
// reached with Tab and opened with Enter or Space as with a click; a click on
// a button inside the row stays that button's. A row with more to show gets
// a leading toggle and a full-width row under it for the detail.
import KeyboardArrowDown from '@mui/icons-material/KeyboardArrowDown';
import KeyboardArrowRight from '@mui/icons-material/KeyboardArrowRight';
import { Collapse, IconButton, TableCell, TableRow } from '@mui/material';
import type { KeyboardEvent, MouseEvent, ReactNode } from 'react';
import { columnCellSx, type RecordColumn } from './recordColumn';

/** A row that opens to show more of its record under it. */
export interface RowDetail<T> {
  content: (row: T) => ReactNode;
  /** The toggle's accessible name, closed and open. */
  toggleLabel: (open: boolean) => string;
}

export interface RecordRowProps<T> {
  row: T;
  columns: readonly RecordColumn<T>[];
  onOpen?: (row: T) => void;
  detail?: RowDetail<T>;
  detailOpen?: boolean;
  onToggleDetail?: () => void;
  /** The row may stand as a block of lines: each cell's content is kept in one box beside its label. */
  stacked?: boolean;
}

const fromInnerControl = (event: MouseEvent | KeyboardEvent) =>
  event.target !== event.currentTarget && (event.target as Element).closest('button, a, input, select, textarea, [role="button"]') !== null;

export function RecordRow<T>({ row, columns, onOpen, detail, detailOpen = false, onToggleDetail, stacked = false }: RecordRowProps<T>) {
  const opening = onOpen
    ? {
        tabIndex: 0,
        sx: { cursor: 'pointer' },
        onClick: (event: MouseEvent) => {
          if (!fromInnerControl(event)) onOpen(row);
        },
        onKeyDown: (event: KeyboardEvent) => {
          if (event.target !== event.currentTarget || (event.key !== 'Enter' && event.key !== ' ')) return;
          event.preventDefault();
          onOpen(row);
        },
      }
    : {};
  const cells = columns.map((column, at) => (
    <TableCell key={at} align={column.align} sx={columnCellSx(column)} data-label={column.label || undefined}>
      {stacked ? <div>{column.cell(row)}</div> : column.cell(row)}
    </TableCell>
  ));
  if (!detail) return <TableRow hover {...opening}>{cells}</TableRow>;
  return (
    <>
      <TableRow hover {...opening}>
        <TableCell padding="checkbox">
          <IconButton size="small" aria-label={detail.toggleLabel(detailOpen)} aria-expanded={detailOpen} onClick={onToggleDetail}>
            {detailOpen ? <KeyboardArrowDown fontSize="small" /> : <KeyboardArrowRight fontSize="small" />}
          </IconButton>
        </TableCell>
        {cells}
      </TableRow>
      <TableRow>
        <TableCell colSpan={columns.length + 1} sx={{ py: 0, borderBottom: detailOpen ? undefined : 'none' }}>
          <Collapse in={detailOpen} unmountOnExit>{detail.content(row)}</Collapse>
        </TableCell>
      </TableRow>
    </>
  );
}
