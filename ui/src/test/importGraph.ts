/// <reference types="node" />
// The import graph of the pages' source, for the check that no module imports
// itself through others. Only imports that load code count: static imports and
// re-exports, side-effect imports and lazy `import()`; type-only imports are
// erased by the build (the generated client and its transport name each
// other's types, which loads nothing).
import { existsSync, readdirSync, readFileSync, statSync } from 'node:fs';
import { dirname, join, relative, resolve } from 'node:path';

const staticImport = /^\s*(import|export)\s+([^'";]*?)\s*from\s*['"]([^'"]+)['"]/gm;
const sideEffectImport = /^\s*import\s*['"]([^'"]+)['"]/gm;
const lazyImport = /\bimport\(\s*['"]([^'"]+)['"]\s*\)/g;

function typeOnly(clause: string): boolean {
  if (/^type\s/.test(clause)) return true;
  // `import { type A, type B } from` loads nothing either.
  const names = /^\{([^}]*)\}$/.exec(clause.trim());
  return names !== null && names[1].split(',').every((n) => !n.trim() || /^type\s/.test(n.trim()));
}

/** The module specifiers a source text loads, in order of appearance. */
export function loadedSpecifiers(source: string): string[] {
  const found: Array<[number, string]> = [];
  for (const m of source.matchAll(staticImport)) if (!typeOnly(m[2])) found.push([m.index, m[3]]);
  for (const m of source.matchAll(sideEffectImport)) found.push([m.index, m[1]]);
  for (const m of source.matchAll(lazyImport)) found.push([m.index, m[1]]);
  return found.sort((a, b) => a[0] - b[0]).map(([, spec]) => spec);
}

/** The source files below `folder`, tests left out. */
export function sourceFiles(folder: string): string[] {
  return readdirSync(folder).flatMap((name) => {
    const path = join(folder, name);
    if (statSync(path).isDirectory()) return sourceFiles(path);
    return /\.tsx?$/.test(name) && !/\.test\.tsx?$/.test(name) ? [path] : [];
  });
}

function resolveRelative(from: string, specifier: string): string | undefined {
  const base = resolve(dirname(from), specifier);
  return [base, `${base}.ts`, `${base}.tsx`, join(base, 'index.ts'), join(base, 'index.tsx')].find(
    (candidate) => existsSync(candidate) && statSync(candidate).isFile(),
  );
}

/** Each source file below `root` (tests left out) with the files it loads, paths relative to `root`. */
export function importGraph(root: string): Map<string, string[]> {
  const graph = new Map<string, string[]>();
  for (const file of sourceFiles(root)) {
    const targets = loadedSpecifiers(readFileSync(file, 'utf8'))
      .filter((spec) => spec.startsWith('.'))
      .map((spec) => resolveRelative(file, spec))
      .filter((target): target is string => target !== undefined);
    graph.set(relative(root, file), targets.map((t) => relative(root, t)));
  }
  return graph;
}

/** The groups of modules that reach each other (strongly connected, two or more, or one importing itself). */
export function importCircles(graph: ReadonlyMap<string, readonly string[]>): string[][] {
  let counter = 0;
  const order = new Map<string, number>();
  const low = new Map<string, number>();
  const stack: string[] = [];
  const onStack = new Set<string>();
  const circles: string[][] = [];
  const visit = (node: string) => {
    order.set(node, counter);
    low.set(node, counter++);
    stack.push(node);
    onStack.add(node);
    for (const next of graph.get(node) ?? []) {
      if (!order.has(next)) {
        visit(next);
        low.set(node, Math.min(low.get(node)!, low.get(next)!));
      } else if (onStack.has(next)) {
        low.set(node, Math.min(low.get(node)!, order.get(next)!));
      }
    }
    if (low.get(node) !== order.get(node)) return;
    const group: string[] = [];
    let member: string;
    do {
      member = stack.pop()!;
      onStack.delete(member);
      group.push(member);
    } while (member !== node);
    if (group.length > 1 || graph.get(node)?.includes(node)) circles.push(group.sort());
  };
  for (const node of graph.keys()) if (!order.has(node)) visit(node);
  return circles;
}

/** The folder a file belongs to for the layering checks: an area (`modules/fees`), a route folder (`pages/fees`), or a top folder (`ui`, `api`, `app`). */
export function folderOf(file: string): string {
  const parts = file.split('/');
  return (parts[0] === 'modules' || parts[0] === 'pages') && parts.length > 2 ? `${parts[0]}/${parts[1]}` : parts[0];
}

/** The pairs of folders that each load a file of the other, each pair once and in order. */
export function foldersImportingEachOther(graph: ReadonlyMap<string, readonly string[]>): string[][] {
  const edges = new Set<string>();
  for (const [from, targets] of graph) for (const to of targets) if (folderOf(from) !== folderOf(to)) edges.add(`${folderOf(from)} ${folderOf(to)}`);
  const pairs: string[][] = [];
  for (const edge of edges) {
    const [a, b] = edge.split(' ');
    if (a < b && edges.has(`${b} ${a}`)) pairs.push([a, b]);
  }
  return pairs.sort();
}

/** The imports of a route page (a file under `pages/`) from anywhere but the route table in `app/`. */
export function routePageImports(graph: ReadonlyMap<string, readonly string[]>): string[] {
  const found: string[] = [];
  for (const [from, targets] of graph)
    for (const to of targets) if (to.startsWith('pages/') && !from.startsWith('app/')) found.push(`${from} -> ${to}`);
  return found.sort();
}
