// The card's variable rows and the variables object a save sends.
import { typedNumber } from '../../ui/format/numbers';
import type { DeveloperVariables } from './api';
import type { Row } from '../../api/answers';

export interface VariableRow {
  key: string;
  value: string;
}

/** One row per stored variable, in order; null shows as "", anything else as text. */
export function rowsFromVariables(variables: unknown): VariableRow[] {
  if (!variables || typeof variables !== 'object' || Array.isArray(variables)) return [];
  return Object.entries(variables as Row).map(([key, value]) => ({ key, value: value === null ? '' : String(value) }));
}

/**
 * Trimmed keys (rows without one are dropped); "true" and "false" become
 * booleans, number texts numbers, an empty value stays ""; a later row with
 * the same key wins.
 */
export function variablesFromRows(rows: VariableRow[]): DeveloperVariables {
  const variables: DeveloperVariables = {};
  for (const row of rows) {
    const key = row.key.trim();
    if (!key) continue;
    const value = row.value.trim();
    if (value === 'true') variables[key] = true;
    else if (value === 'false') variables[key] = false;
    else variables[key] = typedNumber(value) ?? value;
  }
  return variables;
}
