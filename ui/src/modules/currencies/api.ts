// The device's currency list and its USD rate table, through the generated
// calls; each answer is checked where it enters the pages.
import { envelopeOf, isRecord, readAnything, readListOf, type Reader } from '../../api/answers';
import {
  currenciesConvertCurrency,
  currenciesCreateCurrency,
  currenciesDeleteCurrency,
  currenciesGetAllCurrencies,
  currenciesGetCurrency,
  currenciesGetCurrencyByCode,
  currenciesGetUsdExchangeRates,
  currenciesUpdateCurrency,
  currenciesUpdateExchangeRates,
  type JsonObject,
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

const readFlag: Reader<boolean> = (value) => (typeof value === 'boolean' ? value : null);

export const getAllCurrencies = () => envelopeOf(currenciesGetAllCurrencies(), readListOf(readCurrency));
export const getUsdExchangeRates = () => envelopeOf(currenciesGetUsdExchangeRates(), readRates);
export const getCurrency = (currencyId: string) => envelopeOf(currenciesGetCurrency({ currencyId }), readCurrency);
export const getCurrencyByCode = (code: string) => envelopeOf(currenciesGetCurrencyByCode({ code }), readCurrency);
export const createCurrency = (data: JsonObject) => envelopeOf(currenciesCreateCurrency({ data }), readCurrency);
export const updateCurrency = (currencyId: string, data: JsonObject) =>
  envelopeOf(currenciesUpdateCurrency({ currencyId, data }), readCurrency);
export const deleteCurrency = (currencyId: string) => envelopeOf(currenciesDeleteCurrency({ currencyId }), readFlag);
export const updateExchangeRates = (rates: Record<string, number>, base?: string | null) =>
  envelopeOf(currenciesUpdateExchangeRates({ rates, base: base ?? null }), readAnything);
export const convertCurrency = (amount: number, fromCode: string, toCode: string) =>
  envelopeOf(currenciesConvertCurrency({ amount, fromCode, toCode }), readAnything);
