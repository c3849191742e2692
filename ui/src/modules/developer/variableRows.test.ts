import { describe, expect, it } from 'vitest';
import { rowsFromVariables, variablesFromRows } from './variableRows';

describe('developer variables', () => {
  it('turn rows into typed variables, dropping keyless rows and letting a later key win', () => {
    const variables = variablesFromRows([
      { key: ' a ', value: ' 1 ' }, { key: 'b', value: 'true' }, { key: '', value: 'x' }, { key: 'c', value: '' }, { key: 'a', value: 'two' },
    ]);
    expect(variables).toEqual({ a: 'two', b: true, c: '' });
    expect(Object.keys(variables)).toEqual(['a', 'b', 'c']);
  });

  it.each([['12', 12], ['-3.5', -3.5], ['1e3', 1000], ['0x10', 16], ['false', false], ['12px', '12px']])('value %j is sent as %j', (text, value) => {
    expect(variablesFromRows([{ key: 'k', value: text }]).k).toEqual(value);
  });

  it('show stored variables as text rows, null as empty and an object as its text', () => {
    expect(rowsFromVariables({ a: null, b: 2, c: { x: 1 } })).toEqual([
      { key: 'a', value: '' }, { key: 'b', value: '2' }, { key: 'c', value: '[object Object]' },
    ]);
    expect(rowsFromVariables(null)).toEqual([]);
  });
});
