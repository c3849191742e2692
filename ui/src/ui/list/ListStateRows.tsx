import { Button, Skeleton, Stack, TableCell, TableRow, Typography, type SxProps, type Theme } from '@mui/material';
import type { ListState } from './listState';

/** The button that invites the first record, under the empty text. */
export interface EmptyAction {
  label: string;
  onClick: () => void;
}

export interface ListStateRowsProps {
  state: ListState;
  columns: number;
  /** The invitation shown when the list holds no record at all. */
  emptyText: string;
  /** A line under the empty text, with its button when there is one. */
  emptyHint?: string;
  emptyAction?: EmptyAction;
  /** Shown when records exist but the search and filters hide them all. */
  noMatchText: string;
  /** Shown when the first load failed; the failure itself is notified. */
  failedText?: string;
  placeholderRows?: number;
  /** The style of each placeholder cell, so narrow screens hide the same columns as the rows. */
  placeholderCellSx?: (column: number) => SxProps<Theme> | undefined;
}

/** The table rows drawn in place of records; nothing when there are rows. */
export function ListStateRows({
  state, columns, emptyText, emptyHint, emptyAction, noMatchText, failedText = 'The list could not be loaded.', placeholderRows = 3, placeholderCellSx,
}: ListStateRowsProps) {
  if (state === 'rows') return null;
  if (state === 'loading') {
    return (
      <>
        {Array.from({ length: placeholderRows }, (_, row) => (
          <TableRow key={row} data-testid="list-placeholder">
            {Array.from({ length: columns }, (_, cell) => (
              <TableCell key={cell} sx={placeholderCellSx?.(cell)}><Skeleton variant="text" /></TableCell>
            ))}
          </TableRow>
        ))}
      </>
    );
  }
  if (state === 'empty' && (emptyHint || emptyAction)) {
    return (
      <TableRow>
        <TableCell colSpan={columns}>
          <Stack alignItems="center" spacing={1} sx={{ py: 3 }}>
            <Typography fontWeight={700}>{emptyText}</Typography>
            {emptyHint && <Typography color="text.secondary">{emptyHint}</Typography>}
            {emptyAction && <Button variant="contained" onClick={emptyAction.onClick}>{emptyAction.label}</Button>}
          </Stack>
        </TableCell>
      </TableRow>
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
