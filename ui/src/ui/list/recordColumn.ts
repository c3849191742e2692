// A column of the record table, and which columns a narrow screen keeps: a
// column marked `hideBelow` gives way below that breakpoint (its heading,
// body and placeholder cells alike), so the key columns stay in view on a
// phone-sized window.
import type { SxProps, Theme } from '@mui/material';
import type { ReactNode } from 'react';

export type NarrowBreakpoint = 'sm' | 'md';

export interface RecordColumn<T> {
  label: string;
  /** Money and action columns are right-aligned. */
  align?: 'right';
  minWidth?: number;
  /** The style of the column's body cells (a bold name, a clipped text). */
  sx?: SxProps<Theme>;
  /** Below this breakpoint the column is left out; key columns leave it unset. */
  hideBelow?: NarrowBreakpoint;
  cell: (row: T) => ReactNode;
}

const hiddenBelow = (breakpoint: NarrowBreakpoint) => ({ display: { xs: 'none', [breakpoint]: 'table-cell' } });

/** A column cell's style: its visibility, then the given style. */
export function columnCellSx<T>(column: RecordColumn<T>, own: SxProps<Theme> | undefined = column.sx): SxProps<Theme> | undefined {
  if (!column.hideBelow) return own;
  const hidden = hiddenBelow(column.hideBelow);
  if (!own) return hidden;
  return [hidden, ...(Array.isArray(own) ? own : [own])] as SxProps<Theme>;
}
