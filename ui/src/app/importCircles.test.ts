/// <reference types="node" />
import { resolve } from 'node:path';
import { foldersImportingEachOther, importCircles, importGraph, loadedSpecifiers, routePageImports } from '../test/importGraph';

describe('import graph of the pages', () => {
  it('reads the imports that load code and passes over those of types', () => {
    const source = [
      "import { a } from './a';",
      "import type { B } from './b';",
      "import { type C, type D } from './c';",
      "import { type E, f } from './ef';",
      "export { g } from './g';",
      "export type { H } from './h';",
      "import './styles';",
      "const page = () => import('../pages/p').then((m) => m.P);",
      "import {\n  i,\n  j,\n} from './ij';",
    ].join('\n');
    expect(loadedSpecifiers(source)).toEqual(['./a', './ef', './g', './styles', '../pages/p', './ij']);
  });

  it('finds a circle closed by a lazy import, and none in a chain', () => {
    const circle = new Map([
      ['table.ts', ['page.tsx']],
      ['page.tsx', ['rules.ts']],
      ['rules.ts', ['table.ts']],
      ['app.ts', ['table.ts']],
    ]);
    expect(importCircles(circle)).toEqual([['page.tsx', 'rules.ts', 'table.ts']]);
    expect(importCircles(new Map([['a', ['b']], ['b', ['c']], ['c', []]]))).toEqual([]);
    expect(importCircles(new Map([['self', ['self']]]))).toEqual([['self']]);
  });

  it('has no circle in the source', () => {
    expect(importCircles(importGraph(resolve(__dirname, '..')))).toEqual([]);
  });

  it('finds two folders that import each other and a route page imported by a module', () => {
    const graph = new Map([
      ['modules/fees/FeesView.tsx', ['modules/school/api.ts', 'ui/page/FigureCard.tsx']],
      ['modules/school/dashboard/Cards.tsx', ['modules/fees/api.ts']],
      ['modules/school/api.ts', []],
      ['modules/fees/api.ts', []],
      ['modules/audit/AuditView.tsx', ['pages/not-found/NotFoundPage.tsx', 'modules/school/api.ts']],
      ['pages/not-found/NotFoundPage.tsx', ['modules/errors/NotFoundView.tsx']],
      ['app/router.tsx', ['pages/not-found/NotFoundPage.tsx']],
    ]);
    expect(foldersImportingEachOther(graph)).toEqual([['modules/fees', 'modules/school']]);
    expect(routePageImports(graph)).toEqual(['modules/audit/AuditView.tsx -> pages/not-found/NotFoundPage.tsx']);
  });

  it('has no two folders that import each other and no route page imported but by the route table', () => {
    const graph = importGraph(resolve(__dirname, '..'));
    expect(foldersImportingEachOther(graph)).toEqual([]);
    expect(routePageImports(graph)).toEqual([]);
  });
});
