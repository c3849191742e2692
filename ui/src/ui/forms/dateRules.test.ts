import { dateOfBirthError, localToday, periodEndError } from './dateRules';

describe('date rules', () => {
  it.each([
    ['', null],
    ['2026-12-15', null],
    ['2026-12-16', 'Date of birth cannot be in the future'],
    ['2010-03-01T00:00:00.000Z', null],
  ])('date of birth %j on 2026-12-15 gives %j', (value, expected) => {
    expect(dateOfBirthError(value, '2026-12-15')).toBe(expected);
  });

  it.each([
    ['2026-01-01', '2026-04-30', null],
    ['2026-01-01', '2026-01-01', null],
    ['2026-05-01', '2026-04-30', 'The end date cannot be before the start date'],
    ['2026-05-01T00:00:00.000Z', '2026-04-30T23:00:00.000Z', 'The end date cannot be before the start date'],
    ['', '2026-04-30', null],
  ])('a period from %j to %j gives %j', (start, end, expected) => {
    expect(periodEndError(start, end)).toBe(expected);
  });

  it('reads today in local time', () => {
    expect(localToday(new Date(2026, 0, 5, 23, 30))).toBe('2026-01-05');
  });
});
