/// <reference types="node" />
import { resolve } from 'node:path';
import { importCircles, importGraph, loadedSpecifiers } from '../test/importGraph';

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
});
