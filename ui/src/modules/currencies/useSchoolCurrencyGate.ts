// For a form that stores money in the school's currency: it saves only once
// that currency is read, never in the USD shown meanwhile, and says why not
// when the read failed.
import { useCurrency } from './CurrencyProvider';

export interface SchoolCurrencyGate {
  ready: boolean;
  /** The school's currency once it is read; empty until then. */
  currency: string;
  /** The failed read's text while the school's currency is not known; else null. */
  refusal: string | null;
}

/**
 * `readByPage`: the school's currency as the page read it by a command of its
 * own (the till reads it without the finance settings), empty while unknown.
 * The currency settings' answer goes first when both are known.
 */
export function useSchoolCurrencyGate(readByPage = ''): SchoolCurrencyGate {
  const { schoolCurrencyKnown, defaultCurrency, failure } = useCurrency();
  const currency = schoolCurrencyKnown ? defaultCurrency : readByPage;
  const ready = currency !== '';
  return { ready, currency, refusal: ready ? null : failure };
}
