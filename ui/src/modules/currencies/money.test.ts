import { formatMoneyValue, recordAmountIn, sumAmountsIn } from './money';

// Units per US dollar, as the rate table holds them.
const rates = { USD: 1, ZAR: 18.5, EUR: 0.9 };

describe('recordAmountIn', () => {
  it.each([
    ['same currency stays as it is, own rate or not', { currency: 'ZAR', amount: 1850, exchangeRateToUsd: 0.05 }, 'ZAR', 1850],
    ['the record’s own rate wins over the table’s', { currency: 'ZAR', amount: 1850, exchangeRateToUsd: 0.05 }, 'USD', 92.5],
    ['own rate to dollars, then the table to the reporting currency', { currency: 'zar', amount: 1850, exchangeRateToUsd: 0.05 }, 'EUR', 83.25],
    ['the table’s rate without an own one', { currency: 'ZAR', amount: 1850 }, 'USD', 100],
    ['no currency is US dollars', { amount: 100 }, 'ZAR', 1850],
    ['an empty currency is US dollars', { currency: '', amount: 100 }, 'USD', 100],
    ['numeric text counts as its number', { currency: 'ZAR', amount: '1850' }, 'USD', 100],
    ['a source without a rate skips only its own step', { currency: 'KES', amount: 100 }, 'EUR', 90],
    ['a target without a rate skips only its own step', { currency: 'ZAR', amount: 1850 }, 'XYZ', 100],
    ['no amount is nothing', { currency: 'ZAR' }, 'USD', 0],
  ])('%s', (_case, record, reporting, expected) => {
    expect(recordAmountIn(record, 'amount', reporting, rates)).toBeCloseTo(expected, 9);
  });

  it('adds each record only after converting it, under the key asked for', () => {
    const invoices = [{ currency: 'ZAR', total: 1850 }, { total: 50 }, { currency: 'EUR', total: 9, amount: 999 }];
    expect(sumAmountsIn(invoices, 'total', 'USD', rates)).toBeCloseTo(160, 9);
  });
});

describe('formatMoneyValue', () => {
  it.each([
    [1234.5, '$1,234.50'], [-40, '-$40.00'], [-0, '$0.00'], ['12.5', '$12.50'], [Number.POSITIVE_INFINITY, '$0.00'], [undefined, '$0.00'],
  ])('money %j shows as %s, keeping its sign', (value, text) => expect(formatMoneyValue(value)).toBe(text));
});
