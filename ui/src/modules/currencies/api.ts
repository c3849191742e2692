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
