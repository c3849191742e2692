// What the bursar is told before an invoice is cancelled: what stops being
// charged (a tuition invoice stands for its term's class fee, which is charged
// in its place) and, from the program's own figures, what the student owes and
// holds with the invoice and without it. An invoice of a term that has not
// begun is that term's charge: its figures are that term's as it begins. Pure.
import { isRecord, type Row } from '../../api/answers';
import type { ApiResponse } from '../../api/envelope';
import { moneyValue } from '../../ui/format/money';
import { text } from '../../ui/format/recordText';

export interface CancelFigures {
  invoiceName: string;
  amount: string;
  tuition: boolean;
  /** The program's preview of the cancel: the balance it would leave, with `beforeCancel` beside it. */
  preview: ApiResponse<Row>;
  money: (value: number) => string;
}

const differs = (a: number, b: number) => Math.abs(a - b) >= 0.005;

function whatStops(invoiceName: string, amount: string, tuition: boolean, termToCome: string | null): string {
  const ask = `Cancel ${invoiceName} (${amount})?`;
  if (termToCome) {
    return tuition
      ? `${ask} It is the charge of ${termToCome}, which has not begun: it stops standing for that term's class fee, which is charged in its place.`
      : `${ask} It is a charge of ${termToCome}, which has not begun, and is charged no more.`;
  }
  return tuition
    ? `${ask} It stops standing for the class fee: the class fee of its term is charged in its place.`
    : `${ask} It is charged no more.`;
}

export function cancelInvoiceText({ invoiceName, amount, tuition, preview, money }: CancelFigures): string {
  const after = preview.success ? preview.data : undefined;
  const before = after && isRecord(after.beforeCancel) ? after.beforeCancel : undefined;
  const termToCome = after?.termToCome === true ? text(after.termLabel) || 'its term' : null;
  const what = whatStops(invoiceName, amount, tuition, termToCome);
  if (!after || !before) {
    const failure = (!preview.success && preview.error) || 'no answer';
    return `${what} What the student would owe after it could not be read: ${failure}`;
  }
  const [owedWith, owedWithout] = [moneyValue(before.remainingBalance), moneyValue(after.remainingBalance)];
  const [creditWith, creditWithout] = [moneyValue(before.credit), moneyValue(after.credit)];
  if (termToCome) {
    const owed = differs(owedWith, owedWithout)
      ? ` When ${termToCome} begins, the student will owe ${money(owedWithout)} without it, ${money(owedWith)} with it.`
      : ` When ${termToCome} begins, the student will owe ${money(owedWith)} with it or without it.`;
    const credit = differs(creditWith, creditWithout) ? ` Credit held then: ${money(creditWithout)} without it, ${money(creditWith)} with it.` : '';
    return `${what}${owed}${credit}`;
  }
  const owed = differs(owedWith, owedWithout)
    ? ` The student owes ${money(owedWith)} now and will owe ${money(owedWithout)}.`
    : ` The student owes ${money(owedWith)} before and after.`;
  const credit = differs(creditWith, creditWithout) ? ` Credit held: ${money(creditWith)} now, ${money(creditWithout)} after.` : '';
  return `${what}${owed}${credit}`;
}
