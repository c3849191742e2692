import { invokeCommand } from '../../api/invokeCommand';
import type { ApiResponse } from '../../api/envelope';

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

export const getAllCurrencies = () => invokeCommand<ApiResponse<CurrencyRecord[]>>('currencies_get_all_currencies_cmd', {});

export const getUsdExchangeRates = () => invokeCommand<ApiResponse<UsdRates>>('currencies_get_usd_exchange_rates_cmd', {});

export const getCurrency = (currencyId: string) => invokeCommand<ApiResponse<CurrencyRecord>>('currencies_get_currency_cmd', { currencyId });
export const getCurrencyByCode = (code: string) => invokeCommand<ApiResponse<CurrencyRecord>>('currencies_get_currency_by_code_cmd', { code });
export const createCurrency = (data: Record<string, unknown>) => invokeCommand<ApiResponse<CurrencyRecord>>('currencies_create_currency_cmd', { data });
export const updateCurrency = (currencyId: string, data: Record<string, unknown>) =>
  invokeCommand<ApiResponse<CurrencyRecord>>('currencies_update_currency_cmd', { currencyId, data });
export const deleteCurrency = (currencyId: string) => invokeCommand<ApiResponse<boolean>>('currencies_delete_currency_cmd', { currencyId });
export const updateExchangeRates = (rates: Record<string, number>, base?: string | null) =>
  invokeCommand<ApiResponse>('currencies_update_exchange_rates_cmd', { rates, base: base ?? null });
export const convertCurrency = (amount: number, fromCode: string, toCode: string) =>
  invokeCommand<ApiResponse>('currencies_convert_currency_cmd', { amount, fromCode, toCode });
