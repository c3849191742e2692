import { moneyValue } from './money';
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
});
