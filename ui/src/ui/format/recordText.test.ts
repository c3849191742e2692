import { describe, expect, it } from 'vitest';
import { matchesSearch, optionalText, text, todayUtc } from './recordText';

describe('record text', () => {
  it('reads texts and numbers and nothing else', () => {
    expect(['x', 3, Number.NaN, null, undefined, { b: 1 }].map(text)).toEqual(['x', '3', '', '', '', '']);
  });

  it('searches the given values only, ignoring case and blanks', () => {
    const row = { title: 'Atlas of Africa', location: 'Hall', shelf: 12 };
    expect(matchesSearch('  ATLAS ', [row.title])).toBe(true);
    expect(matchesSearch('hall', [row.title])).toBe(false);
    expect(matchesSearch('12', [row.shelf])).toBe(true);
    expect(matchesSearch('', [row.title])).toBe(true);
  });

  it('clears an emptied field of an edited record but leaves it out of a new one', () => {
    expect(optionalText('  ', true)).toBeNull();
    expect(optionalText('  ', false)).toBeUndefined();
    expect(optionalText(' x ', false)).toBe('x');
  });

  it('gives the UTC date', () => {
    expect(todayUtc(new Date('2025-03-03T23:30:00-05:00'))).toBe('2025-03-04');
  });
});
