import { accessRulesFor, expandAllowedModules, routeModuleKey, type AccessFields } from './accessRules';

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
    ['pending member (dashboard only)', member(['dashboard'], 'pending'),
      ['/dashboard', '/communications', '/notifications', '/reports', '/audit', '/logs', '/settings', '/profile']],
    ['exams alone', member(['exams']), ['/dashboard', '/exams', '/graduation', '/alumni', '/settings', '/profile']],
    ['payroll alone', member(['payroll']), ['/dashboard', '/finance', '/payroll', '/hr', '/staff', '/settings', '/profile']],
    ['admin granted to a member', member(['admin']), ['/dashboard', '/reports', '/audit', '/settings', '/profile']],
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
  it('spreads grants down to pages and up to departments in table order', () => {
    expect(expandAllowedModules(['payroll'])).toEqual(['payroll', 'finance', 'staff', 'hr']);
    expect(expandAllowedModules(['dashboard'])).toEqual(
      ['dashboard', 'reports', 'notifications', 'audit', 'logs', 'communications', 'communication', 'admin', 'administration'],
    );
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
