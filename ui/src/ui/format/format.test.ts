import { formatUsd } from './money';
import { firstText, userDisplayName, userInitial } from './userText';
import { csvText, downloadCsv } from '../download/downloadCsv';

describe('money text', () => {
  it.each([
    [1234.5, '$1,234.50'], ['12.50', '$12.50'], ['12.3abc', '$0.00'], ['abc', '$0.00'], [undefined, '$0.00'], [Infinity, '$0.00'], [-0, '$0.00'],
  ])('formatUsd(%s) is %s', (value, text) => {
    expect(formatUsd(value)).toBe(text);
  });

  it('keeps the minus sign of a negative amount', () => {
    expect(formatUsd(-5)).toBe('-$5.00');
    expect(formatUsd(-1234.5)).toBe('-$1,234.50');
  });
});

describe('user texts', () => {
  it.each([
    [{ fullName: ' Ada Lovelace ' }, 'Ada Lovelace'],
    [{ firstName: 'undefined', lastName: 'Hopper' }, 'Hopper'],
    [{ metadata: { firstName: 'Grace' } }, 'Grace'],
    [{ publicMetadata: { username: 'gh' } }, 'gh'],
    [{ emailAddresses: [{ emailAddress: 'sam@school.org' }] }, 'sam'],
    [{}, 'Unknown User'],
  ])('%j is shown as %s', (user, name) => {
    expect(userDisplayName(user)).toBe(name);
  });

  it('takes the initial from the display name', () => {
    expect(userInitial({ email: 'zoe@x.org' })).toBe('Z');
    expect(userInitial({})).toBe('U');
    expect(firstText(' ', 3, ' x ')).toBe('x');
  });
});

describe('CSV', () => {
  it('quotes every cell and doubles inner quotes, with no final line end', () => {
    expect(csvText(['a', 'b'], [['say "hi"', 'two\nlines'], [null, 3]])).toBe('"a","b"\n"say ""hi""","two\nlines"\n"","3"');
  });

  it('refuses an export without headers or rows', () => {
    expect(downloadCsv('x.csv', [], [['1']])).toEqual({ success: false, error: 'CSV headers are required' });
    expect(downloadCsv('x.csv', ['a'], [])).toEqual({ success: false, error: 'No rows to export' });
  });
});
