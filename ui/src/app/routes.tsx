// The route table, derived from the module table: each path once, with its
// page loaded on first use. A module that is built replaces its pending
// loader in the module table.
import { lazy, type ComponentType, type LazyExoticComponent } from 'react';
import { moduleTable, type PageLoader, type RouteGroup } from '../modules/departments/moduleTable';

export type { RouteGroup };

export interface AppRoute {
  path: string;
  group: RouteGroup;
  page: LazyExoticComponent<ComponentType>;
}

// Loaders shared by several routes (the pending page) give one lazy component.
const lazyPages = new Map<PageLoader, LazyExoticComponent<ComponentType>>();
function lazyPage(load: PageLoader) {
  let page = lazyPages.get(load);
  if (!page) {
    page = lazy(async () => ({ default: await load() }));
    lazyPages.set(load, page);
  }
  return page;
}

export const appRoutes: readonly AppRoute[] = moduleTable.map(({ path, group, load }) => ({ path, group, page: lazyPage(load) }));
