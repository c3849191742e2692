// What the pages show to whom. The native side checks every command again
// with the same expansion of a member's allowed modules; these rules decide
// which pages open. The menu shows a department when one of its pages opens.
import { departmentTable } from '../departments/departmentTable';
import { moduleLabels, routeModuleKeys } from '../departments/moduleTable';
import { firstSegment, normalisePath } from '../departments/routePath';

export interface AccessFields {
  role?: string;
  allowedModules?: string[];
  userId?: string;
  orgOwnerId?: string;
  companyId?: string;
}

export { moduleLabels, routeModuleKeys };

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
 * The module keys a member's given keys grant, by the same rule as the native
 * check: a given key that is a department's `id` or `accessKey` grants that
 * department's `accessKey` and its pages' module keys. It is one step from the
 * given keys only, so a key added on the way grants nothing further: the
 * default grant "dashboard" opens the dashboard's own pages and never spreads
 * from "reports" to the audit trail. No page key ever grants its department.
 */
export function expandAllowedModules(allowed: readonly string[]): string[] {
  const given = new Set(allowed);
  const granted = new Set(allowed);
  for (const department of departmentTable) {
    if (given.has(department.id) || given.has(department.accessKey)) {
      granted.add(department.accessKey);
      for (const p of department.pages) granted.add(p.moduleKey);
    }
  }
  return [...granted];
}

export interface AccessRules {
  isOwner: boolean;
  isAdmin: boolean;
  isDeveloper: boolean;
  canUseDeveloperTools: boolean;
  hasFullAccess: boolean;
  hasAssignedModules: boolean;
  /** Linked to a school, not still waiting for the owner to approve the join. */
  isSchoolMember: boolean;
  effectiveModules: string[] | undefined;
  canAccess: (path: string) => boolean;
  canAccessModule: (key: string) => boolean;
}

export function accessRulesFor(fields: AccessFields): AccessRules {
  const { role, allowedModules, userId, orgOwnerId, companyId } = fields;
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

  // A pending member belongs to no school yet: every page that reads one would
  // fail, so only the dashboard (which says the join awaits approval) opens.
  const pending = role === 'pending';
  const canAccess = (path: string): boolean => {
    if (!effectiveModules) return true;
    const normalised = normalisePath(path);
    if (alwaysAllowedRoutes.includes(firstSegment(normalised))) return true;
    if (normalised === '/' || normalised === '/dashboard') return effectiveModules.includes('dashboard');
    if (pending) return false;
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
    // A pending member's company is the one asked to join: none of its records are theirs to read.
    isSchoolMember: !!companyId && role !== 'pending',
    effectiveModules,
    canAccess,
    canAccessModule: (key: string) => canAccess('/' + key),
  };
}
