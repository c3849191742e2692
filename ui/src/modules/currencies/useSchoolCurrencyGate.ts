// For a form that stores money in the school's currency: it saves only once
// that currency is read, never in the USD shown meanwhile, and says why not
// when the read failed.
import { useCurrency } from './CurrencyProvider';

export interface SchoolCurrencyGate {
  ready: boolean;
  /** The failed read's text while the school's currency is not known; else null. */
  refusal: string | null;
}

export function useSchoolCurrencyGate(): SchoolCurrencyGate {
  const { schoolCurrencyKnown, failure } = useCurrency();
  return { ready: schoolCurrencyKnown, refusal: schoolCurrencyKnown ? null : failure };
}
