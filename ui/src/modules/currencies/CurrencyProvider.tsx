import { createContext, useContext, useMemo, useRef, type ReactNode } from 'react';
import type { ApiResponse } from '../../api/envelope';
import { useCommand } from '../../ui/data/useCommand';
import { defaultFinanceSettings, getFinanceSettings } from '../financeSettings/api';
import { getAllCurrencies, getUsdExchangeRates, type CurrencyRecord } from './api';
import { builtInCurrencies, convertAmount, formatCurrencyAmount } from './money';

export interface CurrencyContextValue {
  loading: boolean;
  defaultCurrency: string;
  reportingCurrency: string;
  rates: Record<string, number>;
  currencies: CurrencyRecord[];
  refresh: () => Promise<void>;
  formatMoney: (amount: number, currency?: string) => string;
  convertForDisplay: (amount: number, from?: string, to?: string) => number;
  formatConverted: (amount: number, from?: string, to?: string) => string;
}

function buildValue(
  loading: boolean, defaultCurrency: string, reportingCurrency: string, rates: Record<string, number>,
  currencies: CurrencyRecord[], refresh: () => Promise<void>,
): CurrencyContextValue {
  const convertForDisplay = (amount: number, from = defaultCurrency, to = reportingCurrency) => convertAmount(amount, from, to, rates);
  return {
    loading, defaultCurrency, reportingCurrency, rates, currencies, refresh,
    formatMoney: (amount, currency = defaultCurrency) => formatCurrencyAmount(amount, currency, currencies),
    convertForDisplay,
    formatConverted: (amount, from = defaultCurrency, to = reportingCurrency) =>
      formatCurrencyAmount(convertForDisplay(amount, from, to), to, currencies),
  };
}

const CurrencyContext = createContext<CurrencyContextValue>(
  buildValue(false, 'USD', 'USD', { USD: 1 }, builtInCurrencies, async () => {}),
);

interface CurrencySetting {
  defaultCurrency: string;
  reportingCurrency: string;
  rates?: Record<string, number>;
  currencies?: CurrencyRecord[];
}

// Each read stands alone: a failed one (the finance settings, say) keeps its
// defaults and never drops what the others answered.
async function loadCurrencySetting(companyId: string): Promise<ApiResponse<CurrencySetting>> {
  const [settingsRead, ratesRead, listRead] = await Promise.allSettled([
    getFinanceSettings(companyId),
    getUsdExchangeRates(),
    getAllCurrencies(),
  ]);
  const settings = settingsRead.status === 'fulfilled' ? settingsRead.value : null;
  const source = settings?.success && settings.data ? settings.data : defaultFinanceSettings;
  const defaultCurrency = source.defaultCurrency || defaultFinanceSettings.defaultCurrency || 'USD';
  const rateAnswer = ratesRead.status === 'fulfilled' ? ratesRead.value : null;
  const list = listRead.status === 'fulfilled' ? listRead.value : null;
  for (const read of [settingsRead, ratesRead, listRead]) {
    // A warning, not an error: a backend without the finance commands is expected.
    if (read.status === 'rejected') console.warn('Failed to load org currency settings:', read.reason);
  }
  return {
    success: true,
    data: {
      defaultCurrency,
      reportingCurrency: source.reportingCurrency || defaultCurrency,
      rates: rateAnswer?.success && rateAnswer.data?.rates ? rateAnswer.data.rates : undefined,
      currencies: list?.success && Array.isArray(list.data) ? list.data : undefined,
    },
  };
}

const usdOnly: Record<string, number> = { USD: 1 };

export function CurrencyProvider({ companyId, children }: { companyId?: string; children: ReactNode }) {
  const read = useCommand(companyId ? () => loadCurrencySetting(companyId) : null, [companyId]);
  const { loading, reload: refresh } = read;
  const defaultCurrency = read.data?.defaultCurrency ?? 'USD';
  const reportingCurrency = read.data?.reportingCurrency ?? 'USD';
  // Rates and the list keep their last answer through a later failed read.
  const kept = useRef({ rates: usdOnly, currencies: builtInCurrencies });
  if (read.data?.rates) kept.current.rates = read.data.rates;
  if (read.data?.currencies) kept.current.currencies = read.data.currencies;
  const { rates, currencies } = kept.current;

  const value = useMemo(
    () => buildValue(loading, defaultCurrency, reportingCurrency, rates, currencies, refresh),
    [loading, defaultCurrency, reportingCurrency, rates, currencies, refresh],
  );
  return <CurrencyContext.Provider value={value}>{children}</CurrencyContext.Provider>;
}

export function useCurrency(): CurrencyContextValue {
  return useContext(CurrencyContext);
}
