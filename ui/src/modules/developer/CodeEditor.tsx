// The code editor of the developer tools: a text area with line numbers, tab
// indentation, colouring and a dark theme, bundled with the pages (nothing is
// loaded from the network).
import { Box } from '@mui/material';
import { useId } from 'react';
import Editor from 'react-simple-code-editor';
import { highlightCode, type EditorLanguage } from './highlightCode';

export type { EditorLanguage };

export interface CodeEditorProps {
  value: string;
  onChange: (value: string) => void;
  language: EditorLanguage;
  height: number;
  fontSize?: number;
  ariaLabel?: string;
}

// Sizes in px: a bare 1 in sx would mean 100 %.
const visuallyHidden = { position: 'absolute', width: '1px', height: '1px', overflow: 'hidden', clip: 'rect(0 0 0 0)', whiteSpace: 'nowrap' } as const;

export function CodeEditor({ value, onChange, language, height, fontSize = 14, ariaLabel }: CodeEditorProps) {
  const lines = Math.max(1, value.split('\n').length);
  const textareaId = useId();
  return (
    <Box
      data-language={language}
      sx={{ display: 'flex', height, width: '100%', minWidth: 0, overflow: 'auto', bgcolor: '#1e1e1e', color: '#d4d4d4', fontFamily: 'monospace', fontSize }}
    >
      <Box aria-hidden sx={{ py: '10px', px: 1, textAlign: 'right', color: '#858585', userSelect: 'none', lineHeight: 1.5, minWidth: 40 }}>
        {Array.from({ length: lines }, (_, i) => <div key={i}>{i + 1}</div>)}
      </Box>
      <Box sx={{ flex: 1, minWidth: 0, '& textarea': { outline: 'none' }, '& textarea, & pre': { overflowWrap: 'anywhere', wordBreak: 'break-word' } }}>
        {ariaLabel && <Box component="label" htmlFor={textareaId} sx={visuallyHidden}>{ariaLabel}</Box>}
        <Editor
          value={value}
          onValueChange={onChange}
          highlight={(code) => highlightCode(code, language)}
          padding={10}
          tabSize={2}
          insertSpaces
          textareaId={textareaId}
          style={{ fontFamily: 'monospace', fontSize, lineHeight: 1.5, minHeight: '100%' }}
        />
      </Box>
    </Box>
  );
}
