// The cash office's calls through the generated functions, answers checked.
import { envelopeOf, readDocument, readListOf, readRecord, type Reader } from '../../api/answers';
import { financeCreateCashierTransaction, financeGetCashierTransactions, type JsonObject, type StoredDocument } from '../../api/commands.generated';

const readStored: Reader<StoredDocument> = (value) => readDocument<StoredDocument>(value);

export const getTillTransactions = () => envelopeOf(financeGetCashierTransactions({ orgId: null }), readListOf(readStored));
export const recordTransaction = (data: JsonObject) => envelopeOf(financeCreateCashierTransaction({ data }), readStored);
export { readRecord };
