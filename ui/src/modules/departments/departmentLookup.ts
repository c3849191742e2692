import { departmentTable, type Department } from './departmentTable';
import { firstSegment, normalisePath } from './routePath';

/**
 * The department a route belongs to. A route shared by two departments goes to
 * the earlier one in the table; routes below a page belong to its department.
 */
export function departmentForPath(path: string): string | null {
  const normalised = normalisePath(path);
  if (normalised === '/' || normalised === '/dashboard') return 'dashboard';
  const top = '/' + firstSegment(normalised);
  const exact = departmentTable.find((d) => d.pages.some((p) => p.path === normalised || p.path === top));
  if (exact) return exact.id;
  const below = departmentTable.find((d) =>
    d.pages.some((p) => {
      const pagePath = p.path.split('?')[0];
      return pagePath === top || normalised.startsWith(pagePath + '/');
    }),
  );
  return below ? below.id : null;
}

/** The departments with only the pages that pass; a department left empty is dropped. */
export function departmentsForAccess(canOpen: (path: string) => boolean): Department[] {
  return departmentTable
    .map((d) => ({ ...d, pages: d.pages.filter((p) => canOpen(p.path)) }))
    .filter((d) => d.pages.length > 0);
}

/** Whether a menu entry is the page being shown. */
export function isPageActive(pagePath: string, routePath: string, query: URLSearchParams): boolean {
  const [base, entryQuery] = pagePath.split('?');
  if (entryQuery === undefined) {
    if (base === '/' || base === '/dashboard') return routePath === '/' || routePath === '/dashboard';
    return routePath === base || routePath.startsWith(base + '/');
  }
  if (!(routePath === base || routePath.startsWith(base + '/'))) return false;
  for (const [key, value] of new URLSearchParams(entryQuery)) {
    if (query.get(key) !== value) return false;
  }
  return true;
}
