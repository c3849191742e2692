import { describe, expect, it } from 'vitest';
import { dayOf, labelOf, matchesSearch, orDash, recordOf, searched, text, todayUtc } from './recordText';

describe('record text', () => {
  it('reads texts and numbers and nothing else', () => {
    expect(['x', 3, Number.NaN, null, undefined, { b: 1 }].map(text)).toEqual(['x', '3', '', '', '', '']);
  });

  it('takes only a plain object for a record', () => {
    expect([{ b: 1 }, [1], null, 'x', 3].map(recordOf)).toEqual([{ b: 1 }, {}, {}, {}, {}]);
  });

  it('searches the given values only, ignoring case and blanks', () => {
    const row = { title: 'Atlas of Africa', location: 'Hall', shelf: 12 };
    expect(matchesSearch('  ATLAS ', [row.title])).toBe(true);
    expect(matchesSearch('hall', [row.title])).toBe(false);
    expect(matchesSearch('12', [row.shelf])).toBe(true);
    expect(matchesSearch('', [row.title])).toBe(true);
    const rows = [row, { title: 'Birds', location: 'Atlas wing', shelf: 3 }];
    expect(searched(rows, 'atlas', (r) => [r.title])).toEqual([row]);
    expect(searched(rows, ' ', (r) => [r.title])).toEqual(rows);
  });

  it.each([
    [labelOf([['ca', 'Continuous assessment']], 'ca'), 'Continuous assessment'],
    [labelOf([['ca', 'Continuous assessment']], 'viva'), 'viva'],
    [orDash(' '), '—'],
    [orDash(null), '—'],
    [orDash(4), '4'],
    [dayOf('2026-03-04T10:00:00.000Z'), '2026-03-04'],
    [dayOf(undefined), ''],
  ])('shows %j as %j', (shown, expected) => {
    expect(shown).toBe(expected);
  });

  it('gives the UTC date', () => {
    expect(todayUtc(new Date('2025-03-03T23:30:00-05:00'))).toBe('2025-03-04');
  });
});
