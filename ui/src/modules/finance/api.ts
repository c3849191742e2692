// The finance call functions the shell itself needs; the finance pages add theirs.
import { invokeCommand } from '../../api/invokeCommand';
import type { ApiResponse } from '../../api/envelope';

export interface FinanceSettings {
  defaultCurrency?: string;
  reportingCurrency?: string;
  [key: string]: unknown;
}

/** The pages' built-in finance defaults, used when the settings cannot be read. */
export const defaultFinanceSettings: FinanceSettings = { defaultCurrency: 'USD', reportingCurrency: 'USD' };

export const getFinanceSettings = (orgId?: string | null) =>
  invokeCommand<ApiResponse<FinanceSettings>>('finance_get_finance_settings_cmd', { orgId: orgId ?? null });

/** A date value becomes ISO text; any other value is left out of the record. */
export function financeDate(value: unknown): string | undefined {
  return value instanceof Date && !Number.isNaN(value.getTime()) ? value.toISOString() : undefined;
}
