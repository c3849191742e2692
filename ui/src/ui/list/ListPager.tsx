import { TablePagination } from '@mui/material';
import type { PagedRows } from './usePagedRows';

/** The page bar under a paged list; hidden while everything fits on one page. */
export function ListPager<T>({ paged }: { paged: PagedRows<T> }) {
  if (paged.count <= paged.pageSize) return null;
  return (
    <TablePagination
      component="div"
      count={paged.count}
      page={paged.page}
      rowsPerPage={paged.pageSize}
      rowsPerPageOptions={[]}
      onPageChange={(_, page) => paged.setPage(page)}
      showFirstButton
      showLastButton
    />
  );
}
