import { menuDepartmentsFor } from './menuDepartments';

const menu = (allowedModules?: string[], role = 'user') =>
  menuDepartmentsFor({ userId: 'u1', role, allowedModules, orgOwnerId: 'someone-else' }).map(
    (d) => `${d.title}: ${d.pages.map((p) => p.title).join(', ')}`,
  );

describe('department menu', () => {
  it.each([
    ['no allowed modules', undefined, ['Dashboard: Overview', 'Settings: System preferences, Profile']],
    ['exams', ['exams'], ['Dashboard: Overview', 'Examinations: Exams & results, Graduation, Alumni', 'Settings: System preferences, Profile']],
    // A page key shows its departments in the menu with that page only; it never opens the rest.
    ['payroll', ['payroll'], ['Dashboard: Overview', 'Finance: Payroll', 'Human Resources: Payroll', 'Settings: System preferences, Profile']],
    ['attendance', ['attendance'], ['Dashboard: Overview', 'Students: Attendance', 'Settings: System preferences, Profile']],
    ['the default grant', ['dashboard'], [
      'Dashboard: Overview, Reports, Notifications', 'Communication: Notifications', 'Reports: Analytics',
      'Settings: System preferences, Profile',
    ]],
  ])('a member with %s', (_name, allowed, expected) => {
    expect(menu(allowed)).toEqual(expected);
  });

  it('offers a pending member only the pages that open without a school', () => {
    expect(menu(['dashboard'], 'pending')).toEqual(['Dashboard: Overview', 'Settings: System preferences, Profile']);
  });

  it('never shows Administration to a member, and all fifteen departments to the owner', () => {
    expect(menu(['admin']).some((line) => line.startsWith('Administration'))).toBe(false);
    const owner = menuDepartmentsFor({ userId: 'o', role: 'user', orgOwnerId: 'o' });
    expect(owner).toHaveLength(15);
    expect(owner.find((d) => d.id === 'finance')?.pages.map((p) => p.title)).toEqual(['Accounts', 'Fee management', 'Cash office', 'Payroll']);
  });
});
