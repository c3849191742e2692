// What the pages show to whom. The native side checks every command again;
// these rules only decide which pages open, and they widen a member's allowed
// modules over the department table where the native check does not.
import { departmentTable } from '../departments/departmentTable';

export interface AccessFields {
  role?: string;
  allowedModules?: string[];
  userId?: string;
  orgOwnerId?: string;
  companyId?: string;
}

export const routeModuleKeys: Readonly<Record<string, string>> = {
  dashboard: 'dashboard', school: 'school', admissions: 'admissions', academics: 'academics',
  attendance: 'attendance', exams: 'exams', timetable: 'timetable', lms: 'lms', fees: 'fees',
  cashier: 'cashier', finance: 'finance', library: 'library', hostel: 'hostel', transport: 'transport',
  assets: 'assets', health: 'health', security: 'security', staff: 'staff', hr: 'staff',
  communications: 'communications', discipline: 'discipline', graduation: 'graduation', alumni: 'alumni',
  audit: 'audit', admin: 'admin', reports: 'reports', logs: 'logs', notifications: 'notifications',
  payroll: 'payroll', settings: 'settings', profile: 'profile',
};

export const moduleLabels: Readonly<Record<string, string>> = {
  dashboard: 'Dashboard', school: 'Students', admissions: 'Admissions', academics: 'Academics',
  attendance: 'Attendance', exams: 'Examinations', timetable: 'Timetables', lms: 'Learning (LMS)',
  fees: 'Fee Management', cashier: 'Fee Collection', finance: 'Finance', library: 'Library',
  hostel: 'Hostels', transport: 'Transport', assets: 'Inventory & Assets', health: 'Health & Clinic',
  security: 'Access & Security', staff: 'Human Resources', communications: 'Communication',
  discipline: 'Discipline', graduation: 'Graduation', alumni: 'Alumni', audit: 'Audit Trail',
  admin: 'Administration', reports: 'Reports', logs: 'Logs', notifications: 'Notifications', payroll: 'Payroll',
};

export const alwaysAllowedRoutes: readonly string[] = ['settings', 'profile', 'docs'];
const fullAccessRoles = ['owner', 'admin'];

export function moduleLabel(key: string): string {
  return moduleLabels[key] ?? key;
}

/** The module key of a route path, or null for a path without a first segment. */
export function routeModuleKey(path: string): string | null {
  const cut = path.split('?')[0] || '/';
  if (cut === '/' || cut === '/dashboard') return 'dashboard';
  const segment = (cut.startsWith('/') ? cut.slice(1) : cut).split('/')[0];
  if (!segment) return null;
  return routeModuleKeys[segment] ?? segment;
}

/**
 * Widens allowed module keys over the department table: a department's id or
 * access key grants its pages (downward pass), and a page's module key grants
 * its department (upward pass). Each pass sees what earlier departments added.
 */
export function expandAllowedModules(allowed: readonly string[]): string[] {
  const set = new Set(allowed);
  for (const department of departmentTable) {
    if (set.has(department.id) || set.has(department.accessKey)) {
      set.add(department.accessKey);
      for (const p of department.pages) set.add(p.moduleKey);
    }
  }
  for (const department of departmentTable) {
    if (department.pages.some((p) => set.has(p.moduleKey))) {
      set.add(department.accessKey);
      set.add(department.id);
    }
  }
  return [...set];
}

export interface AccessRules {
  isOwner: boolean;
  isAdmin: boolean;
  isDeveloper: boolean;
  canUseDeveloperTools: boolean;
  hasFullAccess: boolean;
  hasAssignedModules: boolean;
  effectiveModules: string[] | undefined;
  canAccess: (path: string) => boolean;
  canAccessModule: (key: string) => boolean;
}

export function accessRulesFor(fields: AccessFields): AccessRules {
  const { role, allowedModules, userId, orgOwnerId } = fields;
  const isOwner = role === 'owner' || (!!userId && !!orgOwnerId && userId === orgOwnerId);
  const isAdmin = role === 'admin';
  const isDeveloper = role === 'developer';
  const canUseDeveloperTools = isOwner || isAdmin || isDeveloper;
  const hasFullAccess = isOwner || (role !== undefined && fullAccessRoles.includes(role));
  const listed = Array.isArray(allowedModules) && allowedModules.length > 0;
  const hasAssignedModules = hasFullAccess || listed;

  let effectiveModules: string[] | undefined;
  if (!hasFullAccess) {
    if (listed) {
      effectiveModules = expandAllowedModules(allowedModules);
      if (!effectiveModules.includes('dashboard')) effectiveModules.push('dashboard');
    } else {
      effectiveModules = ['dashboard'];
    }
  }

  const canAccess = (path: string): boolean => {
    if (!effectiveModules) return true;
    let normalised = path.split('?')[0];
    if (normalised.endsWith('/')) normalised = normalised.slice(0, -1);
    if (!normalised) normalised = '/';
    const segment = normalised.slice(1).split('/')[0] ?? '';
    if (alwaysAllowedRoutes.includes(segment)) return true;
    if (normalised === '/' || normalised === '/dashboard') return effectiveModules.includes('dashboard');
    const key = routeModuleKey(normalised);
    if (!key) return false;
    // An "admin" grant never opens the owner's panel; only the developer route
    // opens, and only for those who may use the developer tools.
    if (key === 'admin') return normalised.startsWith('/admin/dev') && canUseDeveloperTools;
    return effectiveModules.includes(key);
  };

  return {
    isOwner,
    isAdmin,
    isDeveloper,
    canUseDeveloperTools,
    hasFullAccess,
    hasAssignedModules,
    effectiveModules,
    canAccess,
    canAccessModule: (key: string) => canAccess('/' + key),
  };
}

export interface DepartmentShortcut {
  key: string;
  title: string;
  subtitle: string;
  path: string;
  section: string;
}

/** The dashboard's quick links: every department but the dashboard and settings. */
export const departmentShortcuts: readonly DepartmentShortcut[] = departmentTable
  .filter((d) => d.id !== 'dashboard' && d.id !== 'settings')
  .map((d) => ({ key: d.accessKey, title: d.title, subtitle: d.subtitle, path: d.homePath, section: d.id }));
