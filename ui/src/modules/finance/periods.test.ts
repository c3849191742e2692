import { customPeriod, presetPeriod, priorPeriod, reportPeriod } from './periods';

// Wednesday 13 March 2024, 15:30 local time.
const now = new Date(2024, 2, 13, 15, 30);
const local = (...parts: [number, number, number, number?, number?, number?, number?]) => new Date(...parts).getTime();
const bounds = (period: { start: Date; end: Date } | null) => period && [period.start.getTime(), period.end.getTime()];

describe('dashboard presets', () => {
  it.each([
    ['today', [local(2024, 2, 13), local(2024, 2, 13, 23, 59, 59)]],
    ['week', [local(2024, 2, 10), local(2024, 2, 16, 23, 59, 59, 999)]],
    ['month', [local(2024, 2, 1), local(2024, 2, 31, 23, 59, 59)]],
    ['year', [local(2024, 0, 1), local(2024, 11, 31, 23, 59, 59)]],
  ] as const)('%s', (preset, expected) => {
    expect(bounds(presetPeriod(preset, now))).toEqual(expected);
  });

  it('runs a week from a Sunday to the Saturday after it, across a month end', () => {
    expect(bounds(presetPeriod('week', new Date(2024, 2, 31, 9)))).toEqual([local(2024, 2, 31), local(2024, 3, 6, 23, 59, 59, 999)]);
  });

  it('ends February on its last day in a leap year', () => {
    expect(presetPeriod('month', new Date(2024, 1, 10))?.end.getDate()).toBe(29);
  });

  it('reads a custom start at 00:00 UTC and its end at the last millisecond of the local day', () => {
    const period = customPeriod({ start: '2024-03-01', end: '2024-03-31' });
    expect(period?.start.toISOString()).toBe('2024-03-01T00:00:00.000Z');
    const end = new Date('2024-03-31');
    end.setHours(23, 59, 59, 999);
    expect(period?.end.getTime()).toBe(end.getTime());
  });

  it.each([
    [{ start: '2024-03-05', end: '2024-03-01' }],
    [{ start: '', end: '2024-03-01' }],
    [{ start: '2024-03-01', end: 'not a date' }],
  ])('has no custom period for %j', (dates) => {
    expect(presetPeriod('custom', now, dates)).toBeNull();
  });
});

it('takes the prior period as long as the current one, ending 1 ms before it', () => {
  const current = { start: new Date(1_000_000), end: new Date(1_000_999) };
  expect(bounds(priorPeriod(current))).toEqual([999_000, 999_999]);
});

describe('report ranges', () => {
  it.each([
    // All Time asks from the epoch, so the summary is not the current month's.
    ['all', [0, now.getTime()]],
    ['month', [local(2024, 2, 1), now.getTime()]],
    ['quarter', [local(2024, 0, 1), now.getTime()]],
    ['year', [local(2024, 0, 1), now.getTime()]],
  ] as const)('%s', (range, expected) => {
    expect(bounds(reportPeriod(range, now))).toEqual(expected);
  });

  it('starts the quarter on its first month', () => {
    expect(reportPeriod('quarter', new Date(2024, 10, 20))?.start.getTime()).toBe(local(2024, 9, 1));
  });
});
