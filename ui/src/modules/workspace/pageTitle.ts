/** The top bar's title for a route: its last segment in words with capitals. */
export function pageTitleFromPath(path: string): string {
  const cut = path.split('?')[0];
  if (cut === '' || cut === '/' || cut === '/dashboard') return 'Dashboard';
  const segments = cut.split('/').filter(Boolean);
  const last = segments[segments.length - 1];
  if (!last) return 'Dashboard';
  return last.replace(/-/g, ' ').replace(/[A-Za-z0-9_]+/g, (word) => word.charAt(0).toUpperCase() + word.slice(1));
}
