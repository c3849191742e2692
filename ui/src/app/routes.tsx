// The route table: each path of the module table once, with its page loaded
// on first use (the pending page until its module is built).
import { lazy, type ComponentType, type LazyExoticComponent } from 'react';
import { moduleTable, type RouteGroup } from '../modules/departments/moduleTable';
import { pageLoaders, pendingPage, type PageLoader } from './pageLoaders';

export type { RouteGroup };

export interface AppRoute {
  path: string;
  group: RouteGroup;
  page: LazyExoticComponent<ComponentType>;
}

// Loaders shared by several routes (the pending page, /hr and /staff) give one lazy component.
const lazyPages = new Map<PageLoader, LazyExoticComponent<ComponentType>>();
function lazyPage(load: PageLoader) {
  let page = lazyPages.get(load);
  if (!page) {
    page = lazy(async () => ({ default: await load() }));
    lazyPages.set(load, page);
  }
  return page;
}

export const appRoutes: readonly AppRoute[] = moduleTable.map(({ path, group }) => ({
  path,
  group,
  page: lazyPage(pageLoaders[path] ?? pendingPage),
}));
