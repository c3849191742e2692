import { dateOrderOf, formatDate, formatDateTime } from './dates';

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
  });

  it.each([[''], ['not a date'], [null], [undefined], [new Date(Number.NaN)]])('shows a dash for %o', (value) => {
    expect(formatDate(value, 'dmy')).toBe('—');
    expect(formatDateTime(value, 'dmy')).toBe('—');
  });
});
