import { optionalChoice, optionalNumber, optionalText, optionalTexts } from './optionalValues';

describe('optional form values', () => {
  it.each([
    ['text', optionalText, ' x ', 'x', 'x'],
    ['emptied text', optionalText, '  ', undefined, null],
    ['choice', optionalChoice, 'c1', 'c1', 'c1'],
    ['"None"', optionalChoice, '', undefined, null],
    ['number', optionalNumber, ' 12.5 ', 12.5, 12.5],
    ['emptied number', optionalNumber, '', undefined, null],
    ['number that is not one', optionalNumber, '12abc', undefined, null],
  ])('a %s is sent for a new record as %j and for an edit as %j', (_name, send, value, created, edited) => {
    expect(send(value as string, false)).toBe(created);
    expect(send(value as string, true)).toBe(edited);
  });

  it('leaves out the emptied texts of a new record and clears those of an edit', () => {
    const form = { notes: ' ', block: ' B ' };
    expect(optionalTexts(form, ['notes', 'block'], false)).toEqual({ block: 'B' });
    expect(optionalTexts(form, ['notes', 'block'], true)).toEqual({ notes: null, block: 'B' });
  });
});
