import { Skeleton, TableCell, TableRow, Typography } from '@mui/material';
import type { ListState } from './listState';

export interface ListStateRowsProps {
  state: ListState;
  columns: number;
  /** The invitation shown when the list holds no record at all. */
  emptyText: string;
  /** Shown when records exist but the search and filters hide them all. */
  noMatchText: string;
  /** Shown when the first load failed; the failure itself is notified. */
  failedText?: string;
  placeholderRows?: number;
}

/** The table rows drawn in place of records; nothing when there are rows. */
export function ListStateRows({ state, columns, emptyText, noMatchText, failedText = 'The list could not be loaded.', placeholderRows = 3 }: ListStateRowsProps) {
  if (state === 'rows') return null;
  if (state === 'loading') {
    return (
      <>
        {Array.from({ length: placeholderRows }, (_, row) => (
          <TableRow key={row} data-testid="list-placeholder">
            {Array.from({ length: columns }, (_, cell) => (
              <TableCell key={cell}><Skeleton variant="text" /></TableCell>
            ))}
          </TableRow>
        ))}
      </>
    );
  }
  const text = state === 'empty' ? emptyText : state === 'no-match' ? noMatchText : failedText;
  return (
    <TableRow>
      <TableCell colSpan={columns}>
        <Typography variant="body2" color={state === 'failed' ? 'error' : 'text.secondary'}>{text}</Typography>
      </TableCell>
    </TableRow>
  );
}
