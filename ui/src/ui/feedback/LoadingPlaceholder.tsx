// Stand-ins for what a page has not read yet, so it never shows a zero, an
// empty amount, "none" or an empty chart before its data arrived. Each takes
// the place of what it replaces, so nothing moves when the data comes, and is
// announced as "{label}: loading".
import { Skeleton } from '@mui/material';

export interface PlaceholderProps {
  /** What is loading: the figure's caption or the panel's title. */
  label: string;
}

/** In place of one figure, at the line height of the text it replaces. */
export function FigurePlaceholder({ label, width = 56 }: PlaceholderProps & { width?: number | string }) {
  return <Skeleton variant="text" width={width} role="status" aria-label={`${label}: loading`} sx={{ display: 'inline-block', maxWidth: '100%' }} />;
}

/** In place of a chart or a block of text, at the block's height. */
export function PanelPlaceholder({ label, height }: PlaceholderProps & { height: number }) {
  return <Skeleton variant="rounded" height={height} role="status" aria-label={`${label}: loading`} />;
}
