import { dateOrderOf, formatDate, formatDateTime, formatDay } from './dates';

describe('dates in the school order', () => {
  const moment = new Date(2026, 11, 5, 9, 7);
  it.each([
    ['dmy', '05/12/2026', '05/12/2026 09:07'],
    ['mdy', '12/05/2026', '12/05/2026 09:07'],
    ['ymd', '2026-12-05', '2026-12-05 09:07'],
    [undefined, '05/12/2026', '05/12/2026 09:07'],
    ['DD/MM/YYYY', '05/12/2026', '05/12/2026 09:07'],
  ])('setting %s', (setting, day, withTime) => {
    expect(formatDate(moment, dateOrderOf(setting))).toBe(day);
    expect(formatDateTime(moment.toISOString(), dateOrderOf(setting))).toBe(withTime);
    expect(formatDay('2026-12-05', dateOrderOf(setting))).toBe(day);
  });

  it.each([[''], ['not a date'], [null], [undefined], [new Date(Number.NaN)], ['2026-02-30'], ['2026-13-01'], ['2026-02-29'], ['2100-02-29']])('shows a dash for %o', (value) => {
    expect(formatDate(value, 'dmy')).toBe('—');
    expect(formatDay(value, 'dmy')).toBe('—');
    expect(formatDateTime(value, 'dmy')).toBe('—');
  });

  it('shows 29 February of a leap year, a century year only when it divides by 400', () => {
    expect(formatDay('2024-02-29', 'ymd')).toBe('2024-02-29');
    expect(formatDay('2000-02-29', 'dmy')).toBe('29/02/2000');
  });

  describe('west of Greenwich', () => {
    const zone = process.env.TZ;
    beforeAll(() => { process.env.TZ = 'America/New_York'; });
    afterAll(() => { process.env.TZ = zone; });

    it('a stored day stays its own day; a moment shows its local day', () => {
      expect(formatDate('2026-12-05', 'dmy')).toBe('05/12/2026');
      expect(formatDay('2026-12-05T00:00:00.000Z', 'dmy')).toBe('05/12/2026');
      expect(formatDate('2026-12-05T00:00:00.000Z', 'dmy')).toBe('04/12/2026');
      expect(formatDateTime('2026-12-05T00:00:00.000Z', 'mdy')).toBe('12/04/2026 19:00');
    });
  });
});
