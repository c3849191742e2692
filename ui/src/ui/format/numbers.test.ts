import { moneyValue, typedAmount } from './money';
import { finiteOr0, typedNumber, typedNumberOr } from './numbers';

describe('numbers', () => {
  it.each([
    [12.5, 12.5, 12.5, 12.5],
    [' 7 ', 0, 7, 7],
    ['12abc', 0, null, 0],
    ['', 0, null, 0],
    ['1e999', 0, null, 0],
    [Number.NaN, 0, null, 0],
    [null, 0, null, 0],
    [-0, -0, -0, 0],
  ])('%j reads as the figure %j, the typed number %j and the amount %j', (value, figure, typed, amount) => {
    expect(finiteOr0(value)).toBe(figure);
    if (typeof value === 'string' || typeof value === 'number') expect(typedNumber(value)).toBe(typed);
    expect(moneyValue(value)).toBe(amount);
  });

  it.each([
    ['4', 4], ['0', 1], ['', 1], ['two', 1], [0, 1], [3, 3],
  ])('a field whose empty or 0 stands for 1 sends %j as %j', (typed, sent) => {
    expect(typedNumberOr(typed, 1)).toBe(sent);
  });

  it.each([
    ['0.004', 'Amount must be a whole number of cents'],
    ['123.456', 'Amount must be a whole number of cents'],
    ['999.996', 'Amount must be a whole number of cents'],
    ['0.01', 0.01],
    ['123.45', 123.45],
    [0.1 + 0.2, 0.1 + 0.2],
    ['90071992547409.91', 90071992547409.91],
  ])('an amount typed as %j is refused with the field\'s words unless it is whole cents: %j', (typed, read) => {
    const answer = typedAmount('Amount', typed);
    expect(typeof read === 'string' ? answer.error : answer.amount).toBe(read);
  });
});
