import { accessRulesFor, type AccessFields } from '../access/accessRules';
import { departmentsForAccess } from '../departments/departmentLookup';
import type { Department } from '../departments/departmentTable';

/**
 * The department menu of a user: the pages the access rules open, and the
 * administration department only for the owner and administrators.
 */
export function menuDepartmentsFor(fields: AccessFields): Department[] {
  const rules = accessRulesFor(fields);
  const list = departmentsForAccess(rules.canAccess);
  return rules.hasFullAccess ? list : list.filter((d) => d.id !== 'administration');
}
