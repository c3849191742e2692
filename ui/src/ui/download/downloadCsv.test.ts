import { csvLine, csvText } from './downloadCsv';

describe('a CSV cell a spreadsheet would evaluate is written as plain text', () => {
  it.each([
    ['=HYPERLINK("http://x","Refund")', '"\'=HYPERLINK(""http://x"",""Refund"")"', '"\'=HYPERLINK(""http://x"",""Refund"")"'],
    ['+1+1', '"\'+1+1"', '"\'+1+1"'],
    ['-2+3', '"\'-2+3"', '"\'-2+3"'],
    ['@SUM(1,1)', '"\'@SUM(1,1)"', '"\'@SUM(1,1)"'],
    ['\tcmd', '"\'\tcmd"', '"\'\tcmd"'],
    ['\rcmd', '"\'\rcmd"', '"\'\rcmd"'],
    [-12.5, '"-12.5"', '-12.5'],
    [0, '"0"', '0'],
    ['-15.00', '"-15.00"', '-15.00'],
    ['-15.00x', '"\'-15.00x"', '"\'-15.00x"'],
    ['Fees a=b', '"Fees a=b"', 'Fees a=b'],
  ])('%j', (value, quotedCell, lineCell) => {
    expect(csvText(['h'], [[value]]).split('\n')[1]).toBe(quotedCell);
    expect(csvLine([value])).toBe(lineCell);
  });
});
