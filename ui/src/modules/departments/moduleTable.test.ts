import { routeModuleKey } from '../access/accessRules';
import { departmentForPath } from './departmentLookup';
import { departmentTable } from './departmentTable';
import { moduleLabels, moduleTable } from './moduleTable';
import { iconForPath } from './routeIcons';

describe('module table', () => {
  it('lists each route once', () => {
    const paths = moduleTable.map((m) => m.path);
    expect(new Set(paths).size).toBe(paths.length);
  });

  it('agrees with the department table the native check shares', () => {
    const byPath = new Map(moduleTable.map((m) => [m.path, m]));
    for (const department of departmentTable) {
      for (const page of department.pages) {
        expect(byPath.get(page.path)?.moduleKey, page.path).toBe(page.moduleKey);
      }
    }
    for (const module of moduleTable.filter((m) => m.group === 'workspace')) {
      expect(departmentForPath(module.path), module.path).toBe(module.department);
      expect(routeModuleKey(module.path), module.path).toBe(module.moduleKey);
    }
  });

  it('derives labels and icons from the rows', () => {
    expect(moduleLabels.staff).toBe('Human Resources');
    expect(moduleLabels.school).toBe('Students');
    expect(iconForPath('/hr?tab=1')).toBe(iconForPath('/staff'));
    expect(iconForPath('/nowhere')).toBe(iconForPath('/dashboard'));
  });
});
