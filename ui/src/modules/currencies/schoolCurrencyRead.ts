// Which read gives the signed-in member the school's currencies. The finance
// settings need the finance module; the till's settings, the same currencies,
// need only the cashier module. A member whose modules cover neither makes no
// read: a refusal the member's access foretells is no failure to announce.
import type { ApiResponse } from '../../api/envelope';
import type { AccessRules } from '../access/accessRules';
import { getFinanceSettings, getTillSettings } from '../financeSettings/api';

export interface SchoolCurrencyRead {
  /** What a failed read's text says could not be read. */
  what: string;
  read: (companyId: string) => Promise<ApiResponse<{ defaultCurrency?: string; reportingCurrency?: string }>>;
}

const financeSettingsRead: SchoolCurrencyRead = {
  what: "The school's finance settings could not be read",
  read: (companyId) => getFinanceSettings(companyId),
};

const tillSettingsRead: SchoolCurrencyRead = {
  what: "The till's settings could not be read",
  read: () => getTillSettings(),
};

/**
 * The read by the same access rules that open the pages. Before the member is
 * known (`isReady` false) the finance settings are asked and the native
 * side's answer decides.
 */
export function schoolCurrencyReadFor(access: Pick<AccessRules, 'canAccessModule'> & { isReady: boolean }): SchoolCurrencyRead | null {
  if (!access.isReady || access.canAccessModule('finance')) return financeSettingsRead;
  return access.canAccessModule('cashier') ? tillSettingsRead : null;
}
