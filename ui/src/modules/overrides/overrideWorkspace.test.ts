import { describe, expect, it } from 'vitest';
import { createdPath, fileTree, languageForPath, STARTER_TEMPLATES, validateText, withCommand, type TreeNode } from './overrideWorkspace';

const names = (nodes: TreeNode[]): unknown[] => nodes.map((n) => (n.isFolder ? { [n.name]: names(n.children) } : n.name));

describe('override workspace', () => {
  it('lays out folders before files, by name, and searches paths', () => {
    const paths = ['ui/theme.json', 'templates/invoice.hbs', 'a.txt', 'templates/email/welcome.hbs', 'ui//navigation.json'];
    expect(names(fileTree(paths, ''))).toEqual([
      { templates: [{ email: ['welcome.hbs'] }, 'invoice.hbs'] }, { ui: ['navigation.json', 'theme.json'] }, 'a.txt',
    ]);
    expect(names(fileTree(paths, ' THEME '))).toEqual([{ ui: ['theme.json'] }]);
  });

  it('validates JSON paths only', () => {
    expect(validateText('ui/x.JSON', '{"a":1}')).toEqual({ kind: 'valid' });
    expect(validateText('ui/x.json', '{').kind).toBe('invalid');
    expect(validateText('notes.md', '{')).toEqual({ kind: 'unchecked' });
    expect(Object.keys(STARTER_TEMPLATES).every((p) => validateText(p, STARTER_TEMPLATES[p]).kind !== 'invalid')).toBe(true);
  });

  it.each([['a.json', 'json'], ['b.TSX', 'typescript'], ['c.js', 'javascript'], ['d.hbs', 'handlebars'], ['e.txt', 'plaintext']])(
    '%s is edited as %s', (path, language) => expect(languageForPath(path)).toBe(language),
  );

  it('keeps at most 30 distinct commands, newest first, and no empty one', () => {
    let history: string[] = [];
    for (let i = 0; i < 35; i += 1) history = withCommand(history, `cmd ${i}`);
    history = withCommand(withCommand(history, 'cmd 20'), '  ');
    expect(history.length).toBe(30);
    expect(history[0]).toBe('cmd 20');
    expect(history.filter((h) => h === 'cmd 20').length).toBe(1);
  });

  it('creates paths without leading slashes, and none from slashes alone', () => {
    expect(createdPath('  //ui/new.json ')).toBe('ui/new.json');
    expect(createdPath('/')).toBeNull();
  });
});
