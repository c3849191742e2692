// The override editor's page logic: starter texts, content types, editor
// languages, the file tree and the terminal history.
import type { EditorLanguage } from '../developer/CodeEditor';
import { errorText } from '../../api/invokeCommand';
import { searched } from '../../ui/format/recordText';

const json = (value: unknown) => JSON.stringify(value, null, 2);

export const STARTER_TEMPLATES: Readonly<Record<string, string>> = {
  'ui/theme.json': json({
    brand: { name: 'Starling Oak', logoUrl: '/logo.png' }, palette: { primary: '#0AA775', secondary: '#1976d2' },
    shape: { borderRadius: 12 }, typography: { fontFamily: 'Inter, system-ui, sans-serif' },
  }),
  'ui/navigation.json': json({ sections: [{ id: 'system', title: 'System', items: [{ id: 'dev', title: 'Developer Overrides', path: '/admin/dev', enabled: true }] }] }),
  'ui/dashboard.layout.json': json({ cards: { stats: true, quickNavigation: true, topRef: true } }),
  'templates/invoice.hbs': '<h1>Invoice {{invoice.number}}</h1>\n<p>Customer: {{customer.name}}</p>\n<p>Total: {{invoice.total}}</p>\n',
  'templates/email/welcome.hbs': '<h2>Welcome {{user.firstName}}</h2>\n<p>Thanks for joining {{company.name}}.</p>\n',
  'workflows/approvals.json': json({ invoiceApproval: { rules: [{ id: 'highAmount', when: { gt: ['amount', 5000] }, requireRole: 'FinanceManager' }] } }),
};

export function contentTypeForPath(path: string): string {
  const lower = path.toLowerCase();
  if (lower.endsWith('.json')) return 'application/json';
  if (lower.endsWith('.md')) return 'text/markdown';
  if (lower.endsWith('.hbs')) return 'text/x-handlebars-template';
  return 'text/plain';
}

const LANGUAGES: [string, EditorLanguage][] = [
  ['.json', 'json'], ['.tsx', 'typescript'], ['.ts', 'typescript'], ['.jsx', 'javascript'], ['.js', 'javascript'],
  ['.md', 'markdown'], ['.hbs', 'handlebars'], ['.css', 'css'], ['.html', 'html'],
];
export function languageForPath(path: string): EditorLanguage {
  const lower = path.toLowerCase();
  return LANGUAGES.find(([ending]) => lower.endsWith(ending))?.[1] ?? 'plaintext';
}

/** "ok", or the parser's message for a JSON path whose text does not parse; other paths are not checked. */
export function validateText(path: string, text: string): { kind: 'valid' | 'unchecked' } | { kind: 'invalid'; message: string } {
  if (!path.toLowerCase().endsWith('.json')) return { kind: 'unchecked' };
  try {
    JSON.parse(text);
    return { kind: 'valid' };
  } catch (error) {
    return { kind: 'invalid', message: errorText(error, 'parse error') };
  }
}

export interface TreeNode {
  name: string;
  path: string;
  children: TreeNode[];
  isFolder: boolean;
}

/** Folders before files, each by name; the search keeps paths containing it. */
export function fileTree(paths: string[], search: string): TreeNode[] {
  const root: TreeNode = { name: '', path: '', children: [], isFolder: true };
  for (const path of searched(paths, search, (p) => [p])) {
    const pieces = path.split('/').filter(Boolean);
    let node = root;
    pieces.forEach((piece, index) => {
      const isFolder = index < pieces.length - 1;
      const nodePath = pieces.slice(0, index + 1).join('/');
      let child = node.children.find((c) => c.name === piece && c.isFolder === isFolder);
      if (!child) {
        child = { name: piece, path: nodePath, children: [], isFolder };
        node.children.push(child);
      }
      node = child;
    });
  }
  const order = (nodes: TreeNode[]) => {
    nodes.sort((a, b) => (a.isFolder === b.isFolder ? a.name.localeCompare(b.name) : a.isFolder ? -1 : 1));
    nodes.forEach((n) => order(n.children));
  };
  order(root.children);
  return root.children;
}

/** The command moves to the front, an equal older one goes, at most 30 kept; an empty command is not kept. */
export function withCommand(history: string[], command: string): string[] {
  const trimmed = command.trim();
  if (!trimmed) return history;
  return [trimmed, ...history.filter((entry) => entry !== trimmed)].slice(0, 30);
}

/** The created file's path: trimmed, without leading slashes; null when nothing is left. */
export function createdPath(text: string): string | null {
  const path = text.trim().replace(/^\/+/, '');
  return path || null;
}
