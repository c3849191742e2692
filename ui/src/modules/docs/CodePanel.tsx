import { Box } from '@mui/material';
import type { ReactNode } from 'react';

// Colours of the example panels: keys and tags, texts, numbers, booleans.
const KEY = '#8ab4f8';
const TEXT = '#a5d6a7';
const NUMBER = '#f48fb1';
const BOOLEAN = '#ffcc80';

function colourJson(source: string): ReactNode[] {
  const pattern = /("(?:[^"\\]|\\.)*")(\s*:)?|(?<=:\s*)(-?\d+(?:\.\d+)?)|(?<=:\s*)(true|false)/g;
  const parts: ReactNode[] = [];
  let last = 0;
  for (const match of source.matchAll(pattern)) {
    const index = match.index ?? 0;
    if (index > last) parts.push(source.slice(last, index));
    const [, quoted, colon, number, bool] = match;
    if (quoted !== undefined && colon !== undefined) {
      parts.push(<span key={index} style={{ color: KEY }}>{quoted}</span>, colon);
    } else if (quoted !== undefined) {
      const afterColon = /:\s*$/.test(source.slice(0, index));
      parts.push(afterColon ? <span key={index} style={{ color: TEXT }}>{quoted}</span> : quoted);
    } else if (number !== undefined) {
      parts.push(<span key={index} style={{ color: NUMBER }}>{number}</span>);
    } else if (bool !== undefined) {
      parts.push(<span key={index} style={{ color: BOOLEAN }}>{bool}</span>);
    }
    last = index + match[0].length;
  }
  parts.push(source.slice(last));
  return parts;
}

function colourTemplate(source: string): ReactNode[] {
  return source.split(/(<\/?[a-z0-9]+>|\{\{[^}]+\}\})/g).map((part, i) => {
    if (/^<\/?[a-z0-9]+>$/.test(part)) return <span key={i} style={{ color: KEY }}>{part}</span>;
    if (/^\{\{/.test(part)) return <span key={i} style={{ color: BOOLEAN }}>{part}</span>;
    return part;
  });
}

export function CodePanel({ code, language }: { code: string; language: 'json' | 'handlebars' }) {
  return (
    <Box
      component="pre"
      sx={{
        m: 0, p: 2, overflowX: 'auto', bgcolor: '#0f172a', color: '#e5e7eb', border: 1, borderColor: 'divider', borderRadius: 2,
        fontSize: { xs: '0.85rem', md: '0.9rem' }, lineHeight: 1.6, fontFamily: 'ui-monospace, SFMono-Regular, Menlo, monospace',
      }}
    >
      <code>{language === 'json' ? colourJson(code) : colourTemplate(code)}</code>
    </Box>
  );
}
