// Lists show one page of rows at a time, so a directory of 10,000 students
// draws 25 table rows, not 10,000; search and filters run over the whole list
// before paging.
import { useEffect, useMemo, useState } from 'react';

export const LIST_PAGE_SIZE = 25;

export interface PagedRows<T> {
  rows: T[];
  /** Zero-based page shown. */
  page: number;
  setPage: (page: number) => void;
  count: number;
  pageSize: number;
}

/**
 * One page of `items`. The page goes back to the first whenever `resetKey`
 * changes (a new search or filter), and stays in range when items go away.
 */
export function usePagedRows<T>(items: readonly T[], resetKey: string, pageSize = LIST_PAGE_SIZE): PagedRows<T> {
  const [page, setPage] = useState(0);
  useEffect(() => setPage(0), [resetKey]);
  const lastPage = Math.max(0, Math.ceil(items.length / pageSize) - 1);
  const shownPage = Math.min(page, lastPage);
  const rows = useMemo(() => items.slice(shownPage * pageSize, (shownPage + 1) * pageSize), [items, shownPage, pageSize]);
  return { rows, page: shownPage, setPage, count: items.length, pageSize };
}
