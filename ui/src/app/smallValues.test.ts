/// <reference types="node" />
// Each small value has one spelling on the pages, in the kit: a second one
// written by hand in an area is caught here.
import { readFileSync } from 'node:fs';
import { relative, resolve } from 'node:path';
import { sourceFiles } from '../test/importGraph';

const spellings: { what: string; pattern: RegExp; home: string }[] = [
  { what: 'a day in milliseconds (DAY_MS, addDays)', pattern: /86_?400_?000|24 \* 60 \* 60 \* 1000/, home: 'ui/format/days.ts' },
  { what: 'a loose record type (Row)', pattern: /Record<string, unknown>/, home: 'api/answers.ts' },
  { what: '"is a record" (isRecord, recordOf)', pattern: /typeof \w+ === 'object' &&[^;\n]*!Array\.isArray/, home: 'api/answers.ts' },
  { what: 'a typed number with a fallback (typedNumberOr)', pattern: /Number\([^()]*\) \|\|/, home: 'ui/format/numbers.ts' },
  { what: 'a typed number read whole (typedNumber)', pattern: /parseFloat\(/, home: 'ui/format/numbers.ts' },
  { what: 'a search over a list (matchesSearch, searched)', pattern: /toLowerCase\(\)\.includes\(/, home: 'ui/format/recordText.ts' },
];

const root = resolve(__dirname, '..');
const offending = (pattern: RegExp, home: string) =>
  sourceFiles(root)
    .map((path) => relative(root, path))
    .filter((path) => path !== home && path !== 'api/commands.generated.ts' && pattern.test(readFileSync(resolve(root, path), 'utf8')));

describe('small values', () => {
  it.each([
    ["const week = 7 * 86_400_000;", 0],
    ["type Loose = Record<string, unknown>;", 1],
    ["return value && typeof value === 'object' && !Array.isArray(value);", 2],
    ["copies: Number(form.copies) || 1,", 3],
    ["const value = Number.parseFloat(amount);", 4],
    ["rows.filter((row) => text(row.name).toLowerCase().includes(needle))", 5],
  ])('finds %s', (line, index) => {
    expect(spellings.map((spelling) => spelling.pattern.test(line))).toEqual(spellings.map((_, i) => i === index));
  });

  it.each(spellings)('spells $what only in its home', ({ pattern, home }) => {
    expect(offending(pattern, home)).toEqual([]);
  });
});
