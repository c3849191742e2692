import { createContext, useContext, useMemo, useRef, type ReactNode } from 'react';
import type { ApiResponse } from '../../api/envelope';
import { failureText, useCommand } from '../../ui/data/useCommand';
import { useModuleAccess } from '../access/ModuleAccess';
import { defaultFinanceSettings } from '../financeSettings/api';
import { getAllCurrencies, getUsdExchangeRates, type CurrencyRecord } from './api';
import { builtInCurrencies, convertAmount, formatCurrencyAmount } from './money';
import { schoolCurrencyReadFor, type SchoolCurrencyRead } from './schoolCurrencyRead';

export interface CurrencyContextValue {
  loading: boolean;
  /**
   * Whether the school's own currency was read. Until it is, `defaultCurrency`
   * is only the built-in USD for showing amounts: nothing may be saved in it.
   */
  schoolCurrencyKnown: boolean;
  /** The texts of the reads that failed, one a line; null when all answered. */
  failure: string | null;
  defaultCurrency: string;
  reportingCurrency: string;
  rates: Record<string, number>;
  currencies: CurrencyRecord[];
  refresh: () => Promise<void>;
  formatMoney: (amount: number, currency?: string) => string;
  convertForDisplay: (amount: number, from?: string, to?: string) => number;
  formatConverted: (amount: number, from?: string, to?: string) => string;
}

type ReadState = Pick<CurrencyContextValue, 'loading' | 'schoolCurrencyKnown' | 'failure'>;

function buildValue(
  state: ReadState, defaultCurrency: string, reportingCurrency: string, rates: Record<string, number>,
  currencies: CurrencyRecord[], refresh: () => Promise<void>,
): CurrencyContextValue {
  const convertForDisplay = (amount: number, from = defaultCurrency, to = reportingCurrency) => convertAmount(amount, from, to, rates);
  return {
    ...state, defaultCurrency, reportingCurrency, rates, currencies, refresh,
    formatMoney: (amount, currency = defaultCurrency) => formatCurrencyAmount(amount, currency, currencies),
    convertForDisplay,
    formatConverted: (amount, from = defaultCurrency, to = reportingCurrency) =>
      formatCurrencyAmount(convertForDisplay(amount, from, to), to, currencies),
  };
}

const CurrencyContext = createContext<CurrencyContextValue>(
  buildValue({ loading: false, schoolCurrencyKnown: false, failure: null }, 'USD', 'USD', { USD: 1 }, builtInCurrencies, async () => {}),
);

interface SchoolCurrencies {
  companyId: string;
  defaultCurrency: string;
  reportingCurrency: string;
}

interface CurrencySetting {
  /** Undefined when the school's currencies were not read or could not be. */
  school?: SchoolCurrencies;
  rates?: Record<string, number>;
  currencies?: CurrencyRecord[];
  failures: string[];
}

/** The answer of one read, or the failure's text under `what`. */
function answerOf<T>(read: PromiseSettledResult<ApiResponse<T> | null>, what: string, failures: string[]): T | undefined {
  const answer = read.status === 'fulfilled' ? read.value : null;
  if (answer?.success) return answer.data;
  failures.push(`${what}: ${failureText(answer, read.status === 'rejected' ? read.reason : undefined)}`);
  return undefined;
}

// Each read stands alone: a failed one (the finance settings, say) gives its
// text and never drops what the others answered. Without `schoolRead` the
// school's currencies are not asked, and their absence is no failure.
async function loadCurrencySetting(companyId: string, schoolRead: SchoolCurrencyRead | null): Promise<ApiResponse<CurrencySetting>> {
  const [settingsRead, ratesRead, listRead] = await Promise.allSettled([
    schoolRead ? schoolRead.read(companyId) : Promise.resolve(null),
    getUsdExchangeRates(),
    getAllCurrencies(),
  ]);
  const failures: string[] = [];
  const settingsReadOk = settingsRead.status === 'fulfilled' && !!settingsRead.value?.success;
  const settings = schoolRead ? answerOf(settingsRead, schoolRead.what, failures) : undefined;
  const rateAnswer = answerOf(ratesRead, 'The exchange rates could not be read', failures);
  const list = answerOf(listRead, 'The currency list could not be read', failures);
  // A school that never chose a currency has the built-in default, USD.
  const source = settings ?? defaultFinanceSettings;
  const defaultCurrency = source.defaultCurrency || defaultFinanceSettings.defaultCurrency || 'USD';
  return {
    success: true,
    data: {
      school: settingsReadOk ? { companyId, defaultCurrency, reportingCurrency: source.reportingCurrency || defaultCurrency } : undefined,
      rates: rateAnswer?.rates,
      currencies: Array.isArray(list) ? list : undefined,
      failures,
    },
  };
}

const usdOnly: Record<string, number> = { USD: 1 };
const unknownSchoolCurrency = "Until the school's currency is read, amounts show in USD and money in the school's currency cannot be saved.";

export function CurrencyProvider({ companyId, children }: { companyId?: string; children: ReactNode }) {
  const schoolRead = schoolCurrencyReadFor(useModuleAccess());
  const read = useCommand(companyId ? () => loadCurrencySetting(companyId, schoolRead) : null, [companyId, schoolRead]);
  const { loading, reload: refresh } = read;
  // The school's currencies, the rates and the list keep their last answer
  // through a later failed read; the school's only for the same school.
  const kept = useRef<{ school?: SchoolCurrencies; rates: Record<string, number>; currencies: CurrencyRecord[] }>({
    rates: usdOnly, currencies: builtInCurrencies,
  });
  if (read.data?.school) kept.current.school = read.data.school;
  if (read.data?.rates) kept.current.rates = read.data.rates;
  if (read.data?.currencies) kept.current.currencies = read.data.currencies;
  const { rates, currencies } = kept.current;
  const school = kept.current.school?.companyId === companyId ? kept.current.school : undefined;
  const defaultCurrency = school?.defaultCurrency ?? 'USD';
  const reportingCurrency = school?.reportingCurrency ?? 'USD';
  const schoolCurrencyKnown = school !== undefined;
  const failures = [...(read.data?.failures ?? [])];
  // A member who may read neither settings never reads the school's currency: no "until".
  if (failures.length > 0 && !schoolCurrencyKnown && schoolRead) failures.push(unknownSchoolCurrency);
  const failure = failures.length > 0 ? failures.join('\n') : null;

  const value = useMemo(
    () => buildValue({ loading, schoolCurrencyKnown, failure }, defaultCurrency, reportingCurrency, rates, currencies, refresh),
    [loading, schoolCurrencyKnown, failure, defaultCurrency, reportingCurrency, rates, currencies, refresh],
  );
  return <CurrencyContext.Provider value={value}>{children}</CurrencyContext.Provider>;
}

export function useCurrency(): CurrencyContextValue {
  return useContext(CurrencyContext);
}
