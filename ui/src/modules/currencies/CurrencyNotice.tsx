// Says above the workspace when the school's currency settings, the rates or
// the currency list could not be read, with each failure's own text.
import { FormFailure } from '../../ui/feedback/FormFailure';
import { useCurrency } from './CurrencyProvider';

export function CurrencyNotice() {
  const { failure } = useCurrency();
  return <FormFailure text={failure} sx={{ whiteSpace: 'pre-line' }} />;
}
