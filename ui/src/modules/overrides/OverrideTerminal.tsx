// The override editor's terminal: a command line with its history (Up and
// Down), the output of the last command and a handle that resizes it. The
// native side runs only its few allowed commands and refuses the rest.
import TerminalOutlined from '@mui/icons-material/TerminalOutlined';
import { Box, Button, Stack, TextField, Typography } from '@mui/material';
import { useState, type KeyboardEvent, type MouseEvent as ReactMouseEvent, type RefObject } from 'react';
import { errorText } from '../../api/invokeCommand';
import { runOverridesShellCommand } from './api';
import { withCommand } from './overrideWorkspace';
import { HEADER, PANEL } from './overridePanels';

export interface OverrideTerminalProps {
  open: boolean;
  onToggle: () => void;
  height: number;
  onResize: (height: number) => void;
  inputRef: RefObject<HTMLInputElement | null>;
}

export function OverrideTerminal({ open, onToggle, height, onResize, inputRef }: OverrideTerminalProps) {
  const [command, setCommand] = useState('ls');
  const [output, setOutput] = useState('');
  const [running, setRunning] = useState(false);
  const [history, setHistory] = useState<string[]>([]);
  const [historyAt, setHistoryAt] = useState<number | null>(null);

  const run = async () => {
    setOutput('');
    setRunning(true);
    setHistory((h) => withCommand(h, command));
    setHistoryAt(null);
    try {
      const answer = await runOverridesShellCommand(command);
      if (!answer.success) setOutput(answer.error || 'Command failed');
      else {
        const data = (answer.data ?? {}) as { stdout?: string; stderr?: string; code?: number };
        const text = [data.stdout, data.stderr].filter(Boolean).join('\n').trim();
        setOutput(text || `(exit ${data.code ?? 0})`);
      }
    } catch (reason) {
      setOutput(errorText(reason, 'Command failed'));
    } finally {
      setRunning(false);
    }
  };

  const stepHistory = (event: KeyboardEvent) => {
    if (event.key === 'Enter') {
      void run();
      return;
    }
    if (!history.length || (event.key !== 'ArrowUp' && event.key !== 'ArrowDown')) return;
    event.preventDefault();
    const next = event.key === 'ArrowUp' ? Math.min((historyAt ?? -1) + 1, history.length - 1) : (historyAt ?? 0) - 1;
    if (next < 0) {
      setHistoryAt(null);
      setCommand('');
    } else {
      setHistoryAt(next);
      setCommand(history[next]);
    }
  };

  const startDrag = (event: ReactMouseEvent) => {
    const startY = event.clientY;
    const startHeight = height;
    const move = (e: MouseEvent) => onResize(Math.min(420, Math.max(140, startHeight + (startY - e.clientY))));
    const up = () => {
      window.removeEventListener('mousemove', move);
      window.removeEventListener('mouseup', up);
    };
    window.addEventListener('mousemove', move);
    window.addEventListener('mouseup', up);
  };

  return (
    <Box sx={{ ...PANEL, mt: 2, borderRadius: 1, overflow: 'hidden' }}>
      <Box onMouseDown={startDrag} sx={{ height: 6, cursor: 'row-resize', bgcolor: '#333' }} />
      <Stack direction="row" alignItems="center" spacing={1} sx={{ ...HEADER, px: 1, py: 0.5 }}>
        <TerminalOutlined fontSize="small" /><Typography variant="body2" fontWeight={700}>TERMINAL</Typography>
        <Typography variant="caption" sx={{ flex: 1 }}>Ctrl/Cmd+J focus • Enter run • Up/Down history</Typography>
        <Button size="small" onClick={onToggle}>{open ? 'Collapse terminal' : 'Expand terminal'}</Button>
      </Stack>
      {open && (
        <Box sx={{ p: 1 }}>
          <Stack direction="row" spacing={1}>
            <TextField size="small" fullWidth placeholder="ls" value={command} inputRef={inputRef} onChange={(e) => setCommand(e.target.value)}
              onKeyDown={stepHistory} slotProps={{ input: { sx: { color: '#d4d4d4', bgcolor: '#252526', fontFamily: 'monospace' } } }} />
            <Button variant="contained" disabled={running} onClick={() => void run()}>Run</Button>
          </Stack>
          <Box data-testid="terminal-output" sx={{ mt: 1, height, overflow: 'auto', fontFamily: 'monospace', fontSize: 12.5, whiteSpace: 'pre-wrap' }}>
            {output || 'Run a command to see output...'}
          </Box>
        </Box>
      )}
    </Box>
  );
}
