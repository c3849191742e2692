import { accessRulesFor, expandAllowedModules, routeModuleKey, type AccessFields } from './accessRules';
import { studentListPageModules } from '../../api/commands.generated';
import { departmentTable } from '../departments/departmentTable';

const workspaceRoutes = [
  '/dashboard', '/school', '/fees', '/cashier', '/finance', '/payroll', '/hr', '/staff', '/academics', '/exams',
  '/timetable', '/lms', '/admissions', '/attendance', '/discipline', '/health', '/security', '/library', '/hostel',
  '/transport', '/communications', '/notifications', '/graduation', '/alumni', '/reports', '/assets', '/audit', '/logs',
  '/settings', '/profile', '/admin', '/admin/dev',
];

function openRoutes(fields: AccessFields): string[] {
  const { canAccess } = accessRulesFor(fields);
  return workspaceRoutes.filter((path) => canAccess(path));
}

const member = (allowedModules?: string[], role = 'user'): AccessFields => ({ userId: 'u1', role, allowedModules, orgOwnerId: 'owner' });

describe('canAccess over the route table', () => {
  it.each([
    ['signed out', {}, ['/dashboard', '/settings', '/profile']],
    ['empty allowed modules', member([]), ['/dashboard', '/settings', '/profile']],
    // A pending member reads no school: none of the pages that read one open, whatever the grant.
    ['pending member (dashboard only)', member(['dashboard'], 'pending'), ['/dashboard', '/settings', '/profile']],
    ['pending member with modules listed', member(['exams', 'reports'], 'pending'), ['/dashboard', '/settings', '/profile']],
    ['default member (dashboard)', member(['dashboard']), ['/dashboard', '/notifications', '/reports', '/settings', '/profile']],
    ['attendance member', member(['attendance']), ['/dashboard', '/attendance', '/settings', '/profile']],
    ['a department by its id', member(['students']), ['/dashboard', '/school', '/attendance', '/discipline', '/health', '/security', '/settings', '/profile']],
    ['exams alone', member(['exams']), ['/dashboard', '/exams', '/graduation', '/alumni', '/settings', '/profile']],
    ['payroll alone', member(['payroll']), ['/dashboard', '/payroll', '/settings', '/profile']],
    ['admin granted to a member', member(['admin']), ['/dashboard', '/audit', '/settings', '/profile']],
    ['developer role', member(undefined, 'developer'), ['/dashboard', '/settings', '/profile', '/admin/dev']],
  ])('%s', (_name, fields, expected) => {
    expect(openRoutes(fields as AccessFields)).toEqual(expected);
  });

  it('opens every route to an admin and to the owner by id', () => {
    expect(openRoutes({ userId: 'a', role: 'admin' })).toEqual(workspaceRoutes);
    expect(openRoutes({ userId: 'o', role: 'user', orgOwnerId: 'o' })).toEqual(workspaceRoutes);
    expect(accessRulesFor({ userId: 'a', role: 'admin' }).isOwner).toBe(false);
    expect(accessRulesFor({ userId: 'o', role: 'user', orgOwnerId: 'o' }).isOwner).toBe(true);
  });

  it('ignores queries and one trailing slash, and keeps paths below settings open', () => {
    const { canAccess } = accessRulesFor(member(['exams']));
    expect(canAccess('/exams?tab=results')).toBe(true);
    expect(canAccess('/exams/')).toBe(true);
    expect(canAccess('/academics')).toBe(false);
    expect(canAccess('/settings/anything')).toBe(true);
    expect(canAccess('/docs/users')).toBe(true);
  });
});

describe('expandAllowedModules', () => {
  it('grants one step from the given keys only', () => {
    expect(expandAllowedModules(['payroll'])).toEqual(['payroll']);
    expect(expandAllowedModules(['attendance'])).toEqual(['attendance']);
    // "reports" arrives through the dashboard and opens nothing of the Reports department.
    expect(expandAllowedModules(['dashboard'])).toEqual(['dashboard', 'reports', 'notifications']);
    expect(expandAllowedModules(['finance'])).toEqual(['finance', 'fees', 'cashier', 'payroll']);
    expect(expandAllowedModules(['hr'])).toEqual(['hr', 'staff', 'payroll']);
  });
});

describe('routeModuleKey', () => {
  it.each([
    ['/', 'dashboard'], ['', 'dashboard'], ['/dashboard', 'dashboard'], ['/dashboard/', 'dashboard'], ['/hr', 'staff'],
    ['/exams?x=1', 'exams'], ['/admin/dev', 'admin'], ['/unknown/page', 'unknown'], ['/?tab=1', 'dashboard'],
  ])('%s gives %s', (path, key) => {
    expect(routeModuleKey(path)).toBe(key);
  });
});

describe('the pages that read the active student list', () => {
  // The native check lets these keys read the list; each must name a page
  // such a member opens, and none may open the students' own page.
  it.each(studentListPageModules.map((key) => [key]))('a member granted %s opens its page, not /school', (key) => {
    const pages = departmentTable.flatMap((department) => department.pages);
    const page = pages.find((p) => p.moduleKey === key);
    expect(page).toBeDefined();
    const { canAccess } = accessRulesFor(member([key]));
    expect(canAccess(page!.path)).toBe(true);
    expect(canAccess('/school')).toBe(false);
  });
});
