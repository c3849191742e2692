import { checkedEnvelope, readFigures, readListOf, readStoredRow, UNEXPECTED_ANSWER } from './answers';

describe('answer readers', () => {
  it.each([
    ['figures', { total: 3, rate: 0.5 }, true],
    ['no figures at all', {}, true],
    ['a figure sent as text', { total: '3' }, false],
    ['a null figure', { total: null }, false],
    ['a list', [1, 2], false],
  ])('read %s as figures: %j', (_, value, reads) => {
    expect(readFigures(value) !== null).toBe(reads);
  });

  it('reads a list of stored rows only when every row carries a text _id', () => {
    const rows = readListOf(readStoredRow);
    expect(rows([{ _id: 'a' }, { _id: 'b', name: 'x' }])).toEqual([{ _id: 'a' }, { _id: 'b', name: 'x' }]);
    expect(rows([{ _id: 'a' }, { _id: 7 }])).toBeNull();
    expect(rows({ _id: 'a' })).toBeNull();
  });

  it('turns a successful answer of another shape into a failure, and keeps a failure as sent', () => {
    expect(checkedEnvelope({ success: true, data: { total: 'many' } }, readFigures)).toEqual({ success: false, error: UNEXPECTED_ANSWER });
    expect(checkedEnvelope({ success: false, error: 'Not signed in' }, readFigures)).toEqual({ success: false, error: 'Not signed in' });
    expect(checkedEnvelope('ok', readFigures)).toEqual({ success: false, error: UNEXPECTED_ANSWER });
  });
});
