// Below a breakpoint a wide table can stand its rows one under the other:
// each row becomes a block and each cell a line that starts with its
// column's name (the cell's `data-label`, the content in one box beside it),
// so every column of a record stays in view on a phone and nothing scrolls
// sideways. The headings stay in the page for screen readers, out of sight.
import type { SxProps, Theme } from '@mui/material';
import type { NarrowBreakpoint } from './recordColumn';

// Sizes as text: the style system reads a bare 1 as 100%.
const outOfSight = { position: 'absolute', width: '1px', height: '1px', overflow: 'hidden', clip: 'rect(0 0 0 0)', whiteSpace: 'nowrap' } as const;

export const stackedRowsBelow = (breakpoint: NarrowBreakpoint): SxProps<Theme> => (theme) => ({
  [theme.breakpoints.down(breakpoint)]: {
    '& thead': outOfSight,
    '& tbody tr': { display: 'block', py: 1, borderBottom: 1, borderColor: 'divider' },
    '& tbody td': { display: 'block', border: 'none', py: 0.5 },
    // A right-aligned cell reverses its direction by default; the label stays first.
    '& tbody td[data-label]': { display: 'flex', flexDirection: 'row', justifyContent: 'space-between', alignItems: 'baseline', gap: 2, textAlign: 'right' },
    '& tbody td[data-label]::before': { content: 'attr(data-label)', fontWeight: 600, color: 'text.secondary', textAlign: 'left', flexShrink: 0 },
    // A column without a name holds the row's buttons.
    '& tbody td:not([data-label]):not([colspan])': { textAlign: 'right' },
  },
});
