// Colours code for the editor's overlay. The overlay must hold exactly the
// typed characters, so tokens are only wrapped in spans, never changed, and
// every piece of text is escaped before it becomes markup.
export type EditorLanguage = 'json' | 'typescript' | 'javascript' | 'markdown' | 'handlebars' | 'css' | 'html' | 'plaintext';

const colours = {
  comment: '#6a9955',
  string: '#ce9178',
  number: '#b5cea8',
  keyword: '#569cd6',
  key: '#9cdcfe',
} as const;

type TokenKind = keyof typeof colours;

const scriptKeywords = new Set([
  'const', 'let', 'var', 'function', 'return', 'if', 'else', 'for', 'while', 'do', 'switch', 'case', 'break',
  'continue', 'new', 'typeof', 'instanceof', 'in', 'of', 'class', 'extends', 'import', 'export', 'from',
  'default', 'async', 'await', 'try', 'catch', 'finally', 'throw', 'this', 'null', 'undefined', 'true', 'false',
  'interface', 'type',
]);
const jsonWords = new Set(['true', 'false', 'null']);

// Comments, strings, numbers and words, in that order of preference.
const tokenPattern = /(\/\*[\s\S]*?(?:\*\/|$)|\/\/[^\n]*)|("(?:[^"\\\n]|\\.)*"?|'(?:[^'\\\n]|\\.)*'?|`(?:[^`\\]|\\[\s\S])*`?)|(\b\d+(?:\.\d+)?(?:[eE][+-]?\d+)?\b)|([A-Za-z_$][\w$]*)/g;

export function escapeHtml(text: string): string {
  return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
}

function span(kind: TokenKind, text: string): string {
  return `<span style="color:${colours[kind]}">${escapeHtml(text)}</span>`;
}

export function highlightCode(code: string, language: EditorLanguage): string {
  const script = language === 'javascript' || language === 'typescript';
  if (!script && language !== 'json' && language !== 'css') return escapeHtml(code);
  let html = '';
  let last = 0;
  for (const match of code.matchAll(tokenPattern)) {
    const start = match.index ?? 0;
    html += escapeHtml(code.slice(last, start));
    const [text, comment, string, number, word] = match;
    if (comment !== undefined && language !== 'json') html += span('comment', text);
    else if (string !== undefined) {
      // In JSON a string followed by a colon is a key.
      const isKey = language === 'json' && /^\s*:/.test(code.slice(start + text.length));
      html += span(isKey ? 'key' : 'string', text);
    } else if (number !== undefined) html += span('number', text);
    else if (word !== undefined && (script ? scriptKeywords : jsonWords).has(word)) html += span('keyword', text);
    else html += escapeHtml(text);
    last = start + text.length;
  }
  return html + escapeHtml(code.slice(last));
}
