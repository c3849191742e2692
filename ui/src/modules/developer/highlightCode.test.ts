// @vitest-environment jsdom
import { highlightCode } from './highlightCode';

// The overlay's text must be the typed text, character for character.
const textOf = (html: string) => {
  const box = document.createElement('div');
  box.innerHTML = html;
  return box.textContent;
};

describe('highlightCode', () => {
  it.each([
    ['javascript', 'const a = "<b>" + 42; // done\n/* x < y */ return a;'],
    ['json', '{ "name": "A & B", "count": 3, "on": true }'],
    ['typescript', "let s = 'unterminated"],
    ['markdown', '# Title <script>'],
  ] as const)('keeps every character of %s text and escapes markup', (language, code) => {
    const html = highlightCode(code, language);
    expect(textOf(html)).toBe(code);
    expect(html).not.toMatch(/<(b|script)>/);
  });

  it('colours keywords, strings, numbers, comments and JSON keys', () => {
    expect(highlightCode('return "x"; // c', 'javascript')).toBe(
      '<span style="color:#569cd6">return</span> <span style="color:#ce9178">"x"</span>; <span style="color:#6a9955">// c</span>',
    );
    expect(highlightCode('{"k": 1}', 'json')).toBe(
      '{<span style="color:#9cdcfe">"k"</span>: <span style="color:#b5cea8">1</span>}',
    );
  });
});
