import { describe, expect, it } from 'vitest';
import { csvText } from '../../ui/download/downloadCsv';
import { recordAmountIn } from '../currencies/money';
import { breakdown, csvHeaders, csvRows, feeCurrencyOf, isFeeCountingType, isSchoolType, overpaymentOf, receiptOf, receiptTermFigures, recordedText, tillFigures } from './cashierFigures';
import type { Row } from '../../api/answers';

// ZAR at 18.5 per dollar in the table; the reporting currency is USD.
const toUsd = (transaction: Row) => recordAmountIn(transaction, 'amount', 'USD', { USD: 1, ZAR: 18.5 });

describe('cash office figures', () => {
  it('converts every amount into the reporting currency, at its own rate first, before adding', () => {
    const view = [
      { type: 'sale', amount: 185, currency: 'ZAR', paymentType: 'Tuition Fees' },
      { type: 'sale', amount: 100, currency: 'ZAR', exchangeRateToUsd: 0.05, paymentType: 'Tuition Fees' },
      { type: 'deposit', amount: 5, paymentType: 'Tuition Fees' },
      { type: 'refund', amount: 37, currency: 'ZAR', paymentType: 'Uniform Fee' },
      { type: 'expense', amount: 1 },
    ];
    expect(tillFigures(view, toUsd)).toEqual({ moneyIn: 20, moneyOut: 3, net: 17, average: 3.4, count: 5 });
    expect(breakdown(view, 'paymentType', toUsd)).toEqual([
      { name: 'Tuition Fees', value: 20 },
      { name: 'Uniform Fee', value: -2 },
      { name: 'Other', value: 1 },
    ]);
  });

  it.each([
    [{ id: 'tuition-fees', name: 'x' }, true, true],
    [{ id: 'transport', name: 'Transport' }, true, false],
    [{ id: 'exam', name: 'School  fees' }, true, true],
    [{ id: 'x', name: 'Enrolment' }, true, true],
    [{ id: 'general-sale', name: 'General Sale' }, false, false],
    [{ id: 'x', name: 'Tuitions' }, false, true],
  ])('tells school and fee-counting types: %o', (type, school, counting) => {
    expect(isSchoolType(type)).toBe(school);
    expect(isFeeCountingType(type)).toBe(counting);
  });

  it('shows an older receipt with this payment counted, and keeps a refund as stored', () => {
    const sale = { _id: 'abcdef0123456789', type: 'sale', amount: 50, isSchoolPayment: true, studentId: 's1', termFeesTotal: 200, termFeesPaid: 20, termFeesRemaining: 180, currency: 'ZAR' };
    expect(receiptTermFigures(sale, true)).toMatchObject({ termFeesPaid: 70, termFeesRemaining: 130 });
    expect(receiptTermFigures({ ...sale, type: 'refund' }, true)).toMatchObject({ termFeesPaid: 20, termFeesRemaining: 180 });
    const receipt = receiptOf({ ...sale, type: 'refund' }, null);
    expect(receipt).toMatchObject({ receiptId: 'CASH-23456789', paidAmount: undefined, total: 50, currency: 'ZAR' });
  });

  it.each([
    ['a typed description', 'Term 1 fees', 'Term 1 fees'],
    ['no description', '', 'Tuition Fees · Sale'],
  ])('names the student on a school receipt with %s', (_, description, item) => {
    const payment = { type: 'sale', amount: 450, isSchoolPayment: true, studentId: 's1', studentName: 'Ada Moyo', studentNumber: 'ST261000A', className: 'Form 1', paymentType: 'Tuition Fees', description };
    const receipt = receiptOf(payment, null);
    expect(receipt.student).toBe('Ada Moyo (ST261000A) · Form 1');
    expect(receipt.lines[0].name).toBe(item);
    expect(receiptOf({ ...payment, isSchoolPayment: false }, null).student).toBeUndefined();
  });

  it('reads a rand payment at a dollar school in dollars for the term figures and prints both amounts', () => {
    const rand = { _id: 'abcdef0123456789', type: 'sale', amount: 1850, currency: 'ZAR', schoolCurrency: 'USD', amountInSchoolCurrency: 100, isSchoolPayment: true, studentId: 's1', termFeesTotal: 400, termFeesPaid: 300, termFeesRemaining: 100 };
    const term = receiptTermFigures(rand, true);
    expect(term).toMatchObject({ termFeesPaid: 300, termFeesRemaining: 100 });
    const receipt = receiptOf(rand, term);
    expect(receipt).toMatchObject({ paidAmount: 1850, currency: 'ZAR', paymentMethod: 'cash' });
    expect(receipt.feeStatement).toEqual({ termLabel: 'Current term', paid: 300, total: 400, remaining: 100, percent: 75, currency: 'USD' });
  });

  it('keeps what the term did not take as the student\'s credit on the receipt, in the school\'s currency', () => {
    const over = { type: 'sale', amount: 55500, currency: 'ZAR', schoolCurrency: 'USD', amountInSchoolCurrency: 3000, isSchoolPayment: true, studentId: 's1', termFeesTotal: 300, termFeesPaid: 300, termFeesRemaining: 0, feeCredit: 2700 };
    expect(feeCurrencyOf(over)).toBe('USD');
    expect(feeCurrencyOf({ currency: 'ZAR' })).toBe('ZAR');
    const receipt = receiptOf(over, receiptTermFigures(over, true));
    expect(receipt.credit).toEqual({ amount: 2700, currency: 'USD' });
    expect(receipt.feeStatement).toMatchObject({ paid: 300, total: 300, remaining: 0, percent: 100 });
    expect(receiptOf({ ...over, feeCredit: -150, type: 'refund' }, null).credit).toEqual({ amount: -150, currency: 'USD' });
    expect(receiptOf({ ...over, feeCredit: undefined }, null).credit).toBeUndefined();
  });

  it.each([
    ['owing 300, paying 3,000', { credit: 0 }, { credit: 2700 }, 3000, { extra: 2700, owed: 300 }],
    ['already in credit', { credit: 50 }, { credit: 100 }, 50, { extra: 50, owed: 0 }],
    ['paying what is owed', { credit: 0 }, { credit: 0 }, 300, null],
    ['under a cent over', { credit: 0 }, { credit: 0.004 }, 300.004, null],
    ['no fee-counting amount', { credit: 0 }, { credit: 0 }, 0, null],
    // Charged nothing this term, owing 600 of earlier terms: still asked.
    ['a graduate paying past the arrears', { hasClassFees: false, remainingBalance: 600, credit: 0 }, { hasClassFees: false, credit: 400 }, 1000, { extra: 400, owed: 600 }],
  ])('tells an overpayment by the credit it would leave: %s', (_, before, after, counted, expected) => {
    expect(overpaymentOf(before, after, counted)).toEqual(expected);
  });

  it.each([['sale', 'Payment recorded successfully'], ['deposit', 'Payment recorded successfully'], ['refund', 'Refund recorded'], ['withdrawal', 'Withdrawal recorded']])(
    'announces a recorded %s as what it is', (type, text) => expect(recordedText({ type })).toBe(text));

  it('names a bank payment as bank and keeps the receipt number', () => {
    for (const bank of [{ accountCategoryId: 'bank' }, { paymentMethod: 'bank_transfer' }]) {
      expect(receiptOf({ _id: 'abcdef0123456789', type: 'sale', amount: 5, ...bank }, null)).toMatchObject({ paymentMethod: 'bank', receiptId: 'CASH-23456789' });
    }
    expect(receiptOf({ type: 'sale', amount: 5, paymentMethod: 'card' }, null).paymentMethod).toBe('card');
  });

  it('exports every field quoted', () => {
    const rows = csvRows([{ createdAt: '2026-03-01T10:00:00.000Z', type: 'sale', description: 'Fees, "term 1"', amount: 5 }]);
    expect(csvText(csvHeaders, rows).split('\n')[1]).toBe('"2026-03-01T10:00:00.000Z","sale","","","Fees, ""term 1""","","5"');
  });
});
