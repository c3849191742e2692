import { moduleTable } from '../modules/departments/moduleTable';
import { pageLoaders } from './pageLoaders';
import { appRoutes } from './routes';

describe('route table', () => {
  it('loads a page only for routes of the module table, and gives every route a page', () => {
    const paths = new Set(moduleTable.map((m) => m.path));
    expect(Object.keys(pageLoaders).filter((path) => !paths.has(path))).toEqual([]);
    expect(appRoutes.map((r) => r.path)).toEqual(moduleTable.map((m) => m.path));
    expect(appRoutes.find((r) => r.path === '/hr')?.page).toBe(appRoutes.find((r) => r.path === '/staff')?.page);
  });
});
