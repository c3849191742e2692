import { createContext, useCallback, useContext, useEffect, useMemo, useState, type ReactNode } from 'react';
import { defaultFinanceSettings, getFinanceSettings } from '../finance/api';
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

export function CurrencyProvider({ companyId, children }: { companyId?: string; children: ReactNode }) {
  const [loading, setLoading] = useState(true);
  const [currencyCodes, setCurrencyCodes] = useState({ defaultCurrency: 'USD', reportingCurrency: 'USD' });
  const [rates, setRates] = useState<Record<string, number>>({ USD: 1 });
  const [currencies, setCurrencies] = useState<CurrencyRecord[]>(builtInCurrencies);

  const refresh = useCallback(async () => {
    if (!companyId) {
      setLoading(false);
      return;
    }
    setLoading(true);
    // Each read stands alone: a failed one (the finance settings, say) keeps
    // its defaults and never drops what the others answered.
    const [settingsRead, ratesRead, listRead] = await Promise.allSettled([
      getFinanceSettings(companyId),
      getUsdExchangeRates(),
      getAllCurrencies(),
    ]);
    const settings = settingsRead.status === 'fulfilled' ? settingsRead.value : null;
    const source = settings?.success && settings.data ? settings.data : defaultFinanceSettings;
    const defaultCurrency = source.defaultCurrency || defaultFinanceSettings.defaultCurrency || 'USD';
    setCurrencyCodes({ defaultCurrency, reportingCurrency: source.reportingCurrency || defaultCurrency });
    const rateAnswer = ratesRead.status === 'fulfilled' ? ratesRead.value : null;
    if (rateAnswer?.success && rateAnswer.data?.rates) setRates(rateAnswer.data.rates);
    const list = listRead.status === 'fulfilled' ? listRead.value : null;
    if (list?.success && Array.isArray(list.data)) setCurrencies(list.data);
    for (const read of [settingsRead, ratesRead, listRead]) {
      // A warning, not an error: a backend without the finance commands is expected.
      if (read.status === 'rejected') console.warn('Failed to load org currency settings:', read.reason);
    }
    setLoading(false);
  }, [companyId]);

  useEffect(() => {
    void refresh();
  }, [refresh]);

  const value = useMemo(
    () => buildValue(loading, currencyCodes.defaultCurrency, currencyCodes.reportingCurrency, rates, currencies, refresh),
    [loading, currencyCodes, rates, currencies, refresh],
  );
  return <CurrencyContext.Provider value={value}>{children}</CurrencyContext.Provider>;
}

export function useCurrency(): CurrencyContextValue {
  return useContext(CurrencyContext);
}
