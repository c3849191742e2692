// What a list shows instead of rows: placeholders while it loads, "nothing
// matches" when a search or filter hides every row, and the invitation to add
// the first record only when there truly is none.

export type ListState = 'loading' | 'failed' | 'empty' | 'no-match' | 'rows';

export interface ListCounts {
  loading: boolean;
  /** A failed first load: there is nothing to show and nothing is known. */
  failed?: boolean;
  /** Records before any search or filter. */
  total: number;
  /** Records left after the search and filters. */
  shown: number;
}

export function listStateOf({ loading, failed = false, total, shown }: ListCounts): ListState {
  if (total === 0 && loading) return 'loading';
  if (total === 0 && failed) return 'failed';
  if (total === 0) return 'empty';
  return shown === 0 ? 'no-match' : 'rows';
}
