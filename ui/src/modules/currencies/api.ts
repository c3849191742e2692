// The device's currency list and its USD rate table, through the generated
// calls; each answer is checked where it enters the pages.
import { envelopeOf, isRecord, readListOf, type Reader } from '../../api/answers';
import {
  currenciesGetAllCurrencies, currenciesGetUsdExchangeRates,
} from '../../api/commands.generated';

export interface CurrencyRecord {
  code: string;
  symbol?: string;
  name?: string;
  decimals?: number;
  [key: string]: unknown;
}

export interface UsdRates {
  rates: Record<string, number>;
  lastUpdated?: string;
}

const readCurrency: Reader<CurrencyRecord> = (value) =>
  isRecord(value) && typeof value.code === 'string' ? (value as CurrencyRecord) : null;

const readRates: Reader<UsdRates> = (value) => {
  if (!isRecord(value) || !isRecord(value.rates)) return null;
  const rates: Record<string, number> = {};
  for (const [code, rate] of Object.entries(value.rates)) {
    if (typeof rate !== 'number') return null;
    rates[code] = rate;
  }
  return { rates, lastUpdated: typeof value.lastUpdated === 'string' ? value.lastUpdated : undefined };
};

export const getAllCurrencies = () => envelopeOf(currenciesGetAllCurrencies(), readListOf(readCurrency));
export const getUsdExchangeRates = () => envelopeOf(currenciesGetUsdExchangeRates(), readRates);
