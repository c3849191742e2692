import { AMOUNT_BOUNDS } from '../format/money';
import { numberFieldRefusal } from './NumberField';

describe('the number field rule', () => {
  const atLeast = { min: 0.01 };
  it.each([
    // typed, bounds, required, the browser could not read it, refusal
    ['50', atLeast, true, false, null],
    ['0.01', atLeast, true, false, null],
    ['0', atLeast, true, false, 'Max score must be a number of at least 0.01'],
    ['', atLeast, true, false, 'Max score must be a number of at least 0.01'],
    ['   ', atLeast, true, false, 'Max score must be a number of at least 0.01'],
    ['', atLeast, false, false, null], // an optional field left empty holds no number
    ['', atLeast, false, true, 'Max score must be a number of at least 0.01'], // "abc" or "1e400" as the browser hands it over
    ['1e400', {}, false, false, 'Max score must be a number'],
    ['12abc', {}, false, false, 'Max score must be a number'],
    ['1e15', AMOUNT_BOUNDS, false, false, 'Max score must be a number from 0 to 90,071,992,547,409.91'],
    ['-0.5', AMOUNT_BOUNDS, false, false, 'Max score must be a number from 0 to 90,071,992,547,409.91'],
    ['13', { max: 12 }, false, false, 'Max score must be a number of at most 12'],
  ] as const)('%j within %j (required %s, unreadable %s) is refused with %j', (typed, bounds, required, unreadable, refusal) => {
    expect(numberFieldRefusal('Max score', typed, { bounds, required, unreadable })).toBe(refusal);
  });
});
