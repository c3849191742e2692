import { advanceHistory } from './useInAppHistory';
import { initialsFor } from './initials';
import { pageTitleFromPath } from './pageTitle';
import { departmentForPath } from '../departments/departmentLookup';

describe('pageTitleFromPath', () => {
  it.each([
    ['', 'Dashboard'], ['/', 'Dashboard'], ['/dashboard', 'Dashboard'], ['/hr', 'Hr'], ['/lms', 'Lms'],
    ['/admin/dev', 'Dev'], ['/fee-structures', 'Fee Structures'], ['/docs/users/', 'Users'], ['/exams?tab=2', 'Exams'],
  ])('%s gives %s', (path, title) => {
    expect(pageTitleFromPath(path)).toBe(title);
  });
});

describe('departmentForPath', () => {
  it.each([
    ['/', 'dashboard'], ['/reports', 'dashboard'], ['/notifications', 'dashboard'], ['/payroll', 'finance'],
    ['/audit', 'reports'], ['/settings', 'administration'], ['/profile', 'settings'], ['/admin/dev', 'administration'],
    ['/hr', 'hr'], ['/exams/', 'examinations'], ['/help', null],
  ])('%s belongs to %s', (path, id) => {
    expect(departmentForPath(path)).toBe(id);
  });
});

describe('in-app history', () => {
  it('moves within the list for known paths and drops the forward part for new ones', () => {
    let h = { entries: ['/a'], position: 0 };
    h = advanceHistory(h, '/b');
    h = advanceHistory(h, '/c');
    h = advanceHistory(h, '/b');
    expect(h).toEqual({ entries: ['/a', '/b', '/c'], position: 1 });
    h = advanceHistory(h, '/a');
    expect(h.position).toBe(0);
    h = advanceHistory(advanceHistory(h, '/b'), '/d');
    expect(h).toEqual({ entries: ['/a', '/b', '/d'], position: 2 });
  });
});

describe('initialsFor', () => {
  it.each([
    ['Ada Lovelace', '', 'AL'], ['  grace  ', '', 'GR'], ['', 'sam@school.org', 'S'], [null, null, 'U'],
  ])('%s / %s gives %s', (name, email, initials) => {
    expect(initialsFor(name, email)).toBe(initials);
  });
});
