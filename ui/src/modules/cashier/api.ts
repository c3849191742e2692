// The cash office's calls through the generated functions, answers checked.
import { envelopeOf, isRecord, readDocument, readListOf, readRecord, type Reader } from '../../api/answers';
import { cashierGetTillSettings, financeCreateCashierTransaction, financeGetCashierTransactions, type JsonObject, type StoredDocument } from '../../api/commands.generated';

const readStored: Reader<StoredDocument> = (value) => readDocument<StoredDocument>(value);

export interface TillSettings { defaultCurrency: string; reportingCurrency: string; accountCategories: unknown; paymentTypes: unknown }
const readTill: Reader<TillSettings> = (value) =>
  isRecord(value) && typeof value.defaultCurrency === 'string' && typeof value.reportingCurrency === 'string' ? (value as unknown as TillSettings) : null;

export const getTillTransactions = () => envelopeOf(financeGetCashierTransactions({ orgId: null }), readListOf(readStored));
/** The organisation's currency, categories and payment types, readable with "cashier" alone. */
export const getTillSettings = () => envelopeOf(cashierGetTillSettings(), readTill);
export const recordTransaction = (data: JsonObject) => envelopeOf(financeCreateCashierTransaction({ data }), readStored);
export { readRecord };
