import { recordAmountIn } from '../../currencies/money';
import { feeTypeOf, fixedTermOf, inTerm, isSchoolPayment, signedAmount, transactionDate } from './schoolPayments';
import type { Row } from '../../../api/answers';

const now = new Date(2026, 5, 15, 10, 0);

describe('school payments', () => {
  it.each([
    [{ paymentTypeId: 'tuition-fees' }, true, 'tuition'],
    [{ paymentType: 'Bus Transport' }, true, 'transport'],
    [{ paymentTypeId: 'uniform-fee', paymentType: 'Blazers' }, true, 'uniform'],
    // Named a school fee, but of no known fee type.
    [{ paymentType: 'School Fees - Term 2' }, true, 'other'],
    [{ paymentType: 'Canteen', isSchoolPayment: true }, true, 'other'],
    [{ paymentType: 'General Sale' }, false, 'other'],
  ])('%j is a school payment: %s, of type %s', (transaction, school, type) => {
    expect(isSchoolPayment(transaction)).toBe(school);
    expect(feeTypeOf(transaction)).toBe(type);
  });

  it.each([
    [{ type: 'sale', amount: -40 }, 40],
    [{ type: 'refund', amount: 40 }, -40],
    [{ type: 'withdrawal', amount: -15 }, -15],
  ])('%j counts %d', (transaction, amount) => {
    expect(signedAmount(transaction)).toBe(amount);
  });

  it('counts a rand payment at a dollar school in dollars, at its own rate before the table', () => {
    const toUsd = (transaction: Row) => recordAmountIn(transaction, 'amount', 'USD', { USD: 1, ZAR: 18.5 });
    expect(signedAmount({ type: 'sale', amount: 1850, currency: 'ZAR', schoolCurrency: 'USD', amountInSchoolCurrency: 100 }, toUsd, 'USD')).toBe(100);
    expect(signedAmount({ type: 'refund', amount: 370, currency: 'ZAR' }, toUsd, 'USD')).toBeCloseTo(-20, 9);
    expect(signedAmount({ type: 'sale', amount: 1850, currency: 'ZAR', exchangeRateToUsd: 0.05 }, toUsd, 'USD')).toBeCloseTo(92.5, 9);
    expect(signedAmount({ type: 'sale', amount: 5 }, toUsd, 'USD')).toBe(5);
  });

  it.each([
    ['seconds', { createdAt: 1_760_000_000 }, new Date(1_760_000_000_000)],
    ['milliseconds', { completedAt: 1_760_000_000_000 }, new Date(1_760_000_000_000)],
    ['no date at all', {}, now],
    ['a year out of range', { date: new Date(1970, 2, 4, 8).toISOString() }, new Date(2026, 2, 4, 8)],
    ['an unreadable date', { createdAt: 'soon' }, null],
  ])('dates %s', (_, transaction, expected) => {
    expect(transactionDate(transaction, now)).toEqual(expected);
  });

  it('places a payment in the current term by id, label or date', () => {
    const term = fixedTermOf(now);
    expect(term.id).toBe('2026-T2');
    expect(inTerm({ schoolTermId: 'x-T2' }, term, null)).toBe(true);
    expect(inTerm({ schoolTermLabel: 'Term 2 2026' }, term, null)).toBe(true);
    expect(inTerm({}, term, new Date(2026, 7, 31, 23))).toBe(true);
    expect(inTerm({ schoolTermLabel: 'Term 1' }, term, new Date(2026, 8, 1))).toBe(false);
  });
});
