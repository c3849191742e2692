// What the bursar is told before an invoice is cancelled: what stops being
// charged (a tuition invoice stands for its term's class fee, which is charged
// in its place) and, from the program's own figures, what the student owes and
// holds before and after. Pure.
import type { Row } from '../../api/answers';
import type { ApiResponse } from '../../api/envelope';
import { moneyValue } from '../../ui/format/money';

export interface CancelFigures {
  invoiceName: string;
  amount: string;
  tuition: boolean;
  /** The student's balance as it stands, and as the cancel would leave it. */
  before: ApiResponse<Row>;
  after: ApiResponse<Row>;
  money: (value: number) => string;
}

const differs = (a: number, b: number) => Math.abs(a - b) >= 0.005;

export function cancelInvoiceText({ invoiceName, amount, tuition, before, after, money }: CancelFigures): string {
  const what = tuition
    ? `Cancel ${invoiceName} (${amount})? It stops standing for the class fee: the class fee of its term is charged in its place.`
    : `Cancel ${invoiceName} (${amount})? It is charged no more.`;
  if (!before.success || !before.data || !after.success || !after.data) {
    const failure = (!before.success && before.error) || (!after.success && after.error) || 'no answer';
    return `${what} What the student would owe after it could not be read: ${failure}`;
  }
  const [owedNow, owedAfter] = [moneyValue(before.data.remainingBalance), moneyValue(after.data.remainingBalance)];
  const [creditNow, creditAfter] = [moneyValue(before.data.credit), moneyValue(after.data.credit)];
  const owed = differs(owedNow, owedAfter)
    ? ` The student owes ${money(owedNow)} now and will owe ${money(owedAfter)}.`
    : ` The student owes ${money(owedNow)} before and after.`;
  const credit = differs(creditNow, creditAfter) ? ` Credit held: ${money(creditNow)} now, ${money(creditAfter)} after.` : '';
  return `${what}${owed}${credit}`;
}
