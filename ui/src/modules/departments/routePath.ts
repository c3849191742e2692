// How the route tables and the access rules read a route path.

/** A route path without its query or a closing slash; the empty path is "/". */
export function normalisePath(path: string): string {
  let cut = path.split('?')[0] || '/';
  if (cut.length > 1 && cut.endsWith('/')) cut = cut.slice(0, -1);
  return cut || '/';
}

/** The first segment of a path that starts with "/": "hr" for "/hr/leave". */
export const firstSegment = (path: string): string => path.slice(1).split('/')[0] ?? '';
