// The override editor (/admin/dev): a file tree, tabbed editors with an
// optional split pane, JSON validation and formatting, save, save all and
// delete, and a terminal whose commands the native side always refuses. It
// opens only while the organisation's developer mode is on.
import CloseOutlined from '@mui/icons-material/CloseOutlined';
import CreateNewFolderOutlined from '@mui/icons-material/CreateNewFolderOutlined';
import FolderOutlined from '@mui/icons-material/FolderOutlined';
import NoteAddOutlined from '@mui/icons-material/NoteAddOutlined';
import TerminalOutlined from '@mui/icons-material/TerminalOutlined';
import {
  Alert, Box, Button, Chip, CircularProgress, Dialog, DialogActions, DialogContent, DialogTitle, IconButton, Snackbar, Stack,
  TextField, Tooltip, Typography,
} from '@mui/material';
import { useCallback, useEffect, useRef, useState, type KeyboardEvent } from 'react';
import { NotFoundPage } from '../../pages/not-found/NotFoundPage';
import { useModuleAccess } from '../access/ModuleAccess';
import { CodeEditor } from '../developer/CodeEditor';
import { getDeveloperSettings } from '../developer/api';
import { deleteOverrideFile, getOverrideFile, listOverrideFiles, runOverridesShellCommand, upsertOverrideFile, type OverrideFileItem } from './api';
import {
  contentTypeForPath, createdPath, fileTree, languageForPath, STARTER_TEMPLATES, validateText, withCommand, type TreeNode,
} from './overrideWorkspace';
import { errorText } from '../../api/invokeCommand';

type Severity = 'info' | 'success' | 'error';
const THEME = 'ui/theme.json';
const PANEL = { bgcolor: '#1e1e1e', color: '#d4d4d4' };
const HEADER = { bgcolor: '#252526', color: '#d4d4d4' };
const ACCENT = '#0AA775';
const lastPiece = (path: string) => path.split('/').filter(Boolean).pop() ?? path;

export function DevOverridesView() {
  const { canUseDeveloperTools, companyId } = useModuleAccess();
  const [access, setAccess] = useState<'checking' | 'open' | 'closed'>('checking');

  useEffect(() => {
    if (!canUseDeveloperTools || !companyId) {
      setAccess('closed');
      return;
    }
    let live = true;
    getDeveloperSettings(companyId)
      .then((answer) => live && setAccess(answer.success && answer.data?.devModeEnabled === true ? 'open' : 'closed'))
      .catch(() => live && setAccess('closed'));
    return () => {
      live = false;
    };
  }, [canUseDeveloperTools, companyId]);

  if (access === 'checking') return <Box sx={{ display: 'grid', placeItems: 'center', py: 8 }}><CircularProgress /></Box>;
  if (access === 'closed') return <NotFoundPage />;
  return <Workspace />;
}

function Workspace() {
  const [files, setFiles] = useState<OverrideFileItem[]>([]);
  const [selected, setSelected] = useState(THEME);
  const [tabs, setTabs] = useState<string[]>([THEME]);
  const [active, setActive] = useState(THEME);
  const [texts, setTexts] = useState<Record<string, string>>({});
  const [types, setTypes] = useState<Record<string, string>>({});
  const [modified, setModified] = useState<Set<string>>(new Set());
  const [loading, setLoading] = useState(false);
  const [saving, setSaving] = useState(false);
  const [createOpen, setCreateOpen] = useState(false);
  const [createText, setCreateText] = useState('ui/new-file.json');
  const [search, setSearch] = useState('');
  const [split, setSplit] = useState(false);
  const [splitPath, setSplitPath] = useState<string | null>(null);
  const [notice, setNotice] = useState<{ severity: Severity; message: string } | null>(null);
  const [terminalOpen, setTerminalOpen] = useState(true);
  const [terminalHeight, setTerminalHeight] = useState(220);
  const [command, setCommand] = useState('ls');
  const [output, setOutput] = useState('');
  const [running, setRunning] = useState(false);
  const [history, setHistory] = useState<string[]>([]);
  const [historyAt, setHistoryAt] = useState<number | null>(null);
  const terminalInput = useRef<HTMLInputElement>(null);
  // Save-all and the keyboard read the latest texts without waiting for a render.
  const textsRef = useRef(texts);
  textsRef.current = texts;

  const show = (severity: Severity, message: string) => setNotice({ severity, message });
  const unmark = (path: string) => setModified((m) => { const next = new Set(m); next.delete(path); return next; });
  const mark = (path: string) => setModified((m) => new Set(m).add(path));

  const loadList = useCallback(async () => {
    setLoading(true);
    try {
      const answer = await listOverrideFiles();
      if (answer.success) setFiles(answer.data?.files ?? []);
      else show('error', answer.error || 'Failed to load files');
    } catch (reason) {
      show('error', errorText(reason, 'Failed to load files'));
    } finally {
      setLoading(false);
    }
  }, []);

  const open = useCallback(async (path: string) => {
    setLoading(true);
    try {
      const answer = await getOverrideFile(path);
      if (!answer.success) {
        show('error', answer.error || 'Failed to load file');
        return;
      }
      const file = answer.data?.file ?? null;
      setSelected(path);
      setActive(path);
      setTabs((t) => (t.includes(path) ? t : [...t, path]));
      setTexts((t) => ({ ...t, [path]: file ? file.content : STARTER_TEMPLATES[path] ?? '' }));
      setTypes((t) => ({ ...t, [path]: file?.contentType || contentTypeForPath(path) }));
      unmark(path);
    } catch (reason) {
      show('error', errorText(reason, 'Failed to load file'));
    } finally {
      setLoading(false);
    }
  }, []);

  useEffect(() => {
    void loadList().then(() => open(THEME));
  }, [loadList, open]);

  const stored = new Set(files.map((f) => f.path));
  const target = active || selected;
  const textOf = (path: string) => textsRef.current[path] ?? '';

  const validate = (path: string) => {
    const result = validateText(path, textOf(path));
    if (result.kind === 'valid') show('success', 'JSON looks valid');
    else if (result.kind === 'invalid') show('error', `Invalid JSON: ${result.message}`);
    else show('info', 'No validator for this file type yet');
    return result.kind !== 'invalid';
  };

  const save = async (path: string) => {
    if (!validate(path)) return;
    setSaving(true);
    try {
      const answer = await upsertOverrideFile({ path, content: textOf(path), contentType: types[path] || contentTypeForPath(path) });
      if (answer.success) {
        show('success', 'Saved');
        unmark(path);
        await loadList();
      } else {
        show('error', answer.error || 'Save failed');
      }
    } catch (reason) {
      show('error', errorText(reason, 'Save failed'));
    } finally {
      setSaving(false);
    }
  };

  const saveAll = async () => {
    for (const path of tabs) if (modified.has(path)) await save(path);
  };

  const format = () => {
    if (!target.toLowerCase().endsWith('.json')) {
      show('info', 'Formatter is only enabled for JSON for now');
      return;
    }
    try {
      setTexts((t) => ({ ...t, [target]: JSON.stringify(JSON.parse(textOf(target)), null, 2) }));
      mark(target);
      show('success', 'Formatted JSON');
    } catch (error) {
      show('error', `Cannot format JSON: ${error instanceof Error && error.message ? error.message : 'parse error'}`);
    }
  };

  const closeTab = (path: string) => {
    const rest = tabs.filter((t) => t !== path);
    setTabs(rest);
    unmark(path);
    if (path === active) void open(rest[0] ?? THEME);
  };

  const remove = async () => {
    const path = active;
    setSaving(true);
    try {
      const answer = await deleteOverrideFile(path);
      if (!answer.success) {
        show('error', answer.error || 'Delete failed');
        return;
      }
      show('success', 'Deleted override (default will apply)');
      await loadList();
      const rest = tabs.filter((t) => t !== path);
      setTabs(rest);
      unmark(path);
      await open(rest[0] ?? THEME);
    } catch (reason) {
      show('error', errorText(reason, 'Delete failed'));
    } finally {
      setSaving(false);
    }
  };

  const create = () => {
    const path = createdPath(createText);
    if (!path) return;
    setCreateOpen(false);
    setSelected(path);
    setActive(path);
    setTabs((t) => (t.includes(path) ? t : [...t, path]));
    setTexts((t) => ({ ...t, [path]: t[path] ?? STARTER_TEMPLATES[path] ?? '' }));
    setTypes((t) => ({ ...t, [path]: t[path] ?? contentTypeForPath(path) }));
    mark(path);
  };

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

  useEffect(() => {
    const onKey = (event: globalThis.KeyboardEvent) => {
      if (!(event.ctrlKey || event.metaKey)) return;
      if (event.key.toLowerCase() === 's') {
        event.preventDefault();
        void save(active || selected);
      } else if (event.key.toLowerCase() === 'j' || event.key === '`') {
        event.preventDefault();
        setTerminalOpen(true);
        setTimeout(() => terminalInput.current?.focus(), 0);
      }
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  });

  const startDrag = (event: React.MouseEvent) => {
    const startY = event.clientY;
    const startHeight = terminalHeight;
    const move = (e: MouseEvent) => setTerminalHeight(Math.min(420, Math.max(140, startHeight + (startY - e.clientY))));
    const up = () => {
      window.removeEventListener('mousemove', move);
      window.removeEventListener('mouseup', up);
    };
    window.addEventListener('mousemove', move);
    window.addEventListener('mouseup', up);
  };

  const otherPaths = tabs.filter((t) => t !== active);
  const splitTarget = splitPath && splitPath !== active && tabs.includes(splitPath) ? splitPath : otherPaths[0] ?? active;
  const editorHeight = Math.max(200, window.innerHeight - (terminalOpen ? 430 + 0.25 * terminalHeight : 300));
  const editorFor = (path: string) => (
    <CodeEditor value={texts[path] ?? ''} language={languageForPath(path)} height={editorHeight} ariaLabel={`Editor ${path}`}
      onChange={(value) => { setTexts((t) => ({ ...t, [path]: value })); mark(path); }} />
  );
  const treeView = (nodes: TreeNode[], depth = 0): React.ReactNode => nodes.map((node) => (
    <Box key={`${node.isFolder ? 'd' : 'f'}:${node.path}`}>
      <Box onClick={() => void open(node.path)} sx={{ pl: 1 + depth * 1.5, py: 0.25, cursor: 'pointer', color: node.path === selected ? ACCENT : 'inherit', '&:hover': { bgcolor: '#2a2d2e' } }}>
        {node.isFolder ? '▸ ' : ''}{node.name}
      </Box>
      {treeView(node.children, depth + 1)}
    </Box>
  ));
  const treePaths = files.length ? files.map((f) => f.path) : Object.keys(STARTER_TEMPLATES);

  return (
    <Box>
      <Typography variant="h4" component="h1" fontWeight={700}>Developer Overrides</Typography>
      <Typography color="text.secondary">Per-company config and templates. Changes apply only to your organization.</Typography>
      <Typography color="text.secondary" sx={{ mb: 1 }}>File-based overrides for UI, navigation, themes, and hooks. Changes apply when developer mode is enabled.</Typography>
      <Alert severity="info" sx={{ mb: 2 }}>
        Start by editing <b>ui/theme.json</b>, <b>ui/navigation.json</b>, and <b>ui/dashboard.layout.json</b>. JSON is validated on save.
      </Alert>
      <Stack direction={{ xs: 'column', md: 'row' }} spacing={2}>
        <Box sx={{ ...PANEL, width: { md: 320 }, flexShrink: 0, borderRadius: 1, overflow: 'hidden' }}>
          <Stack direction="row" alignItems="center" spacing={0.5} sx={{ ...HEADER, px: 1, py: 0.5 }}>
            <FolderOutlined fontSize="small" /><Typography sx={{ flex: 1 }}>Files</Typography>
            <Tooltip title="New file"><span><IconButton size="small" sx={{ color: 'inherit' }} disabled={loading} onClick={() => { setCreateText('ui/new-file.json'); setCreateOpen(true); }}><NoteAddOutlined fontSize="small" /></IconButton></span></Tooltip>
            <Tooltip title="New folder (implicit)"><span><IconButton size="small" sx={{ color: 'inherit' }} disabled={loading} onClick={() => { setCreateText('ui/new-folder/new-file.json'); setCreateOpen(true); }}><CreateNewFolderOutlined fontSize="small" /></IconButton></span></Tooltip>
            <Tooltip title="Terminal"><span><IconButton size="small" sx={{ color: 'inherit' }} disabled={loading} onClick={() => setTerminalOpen((o) => !o)}><TerminalOutlined fontSize="small" /></IconButton></span></Tooltip>
            <Button size="small" disabled={loading} onClick={() => void loadList()}>Refresh</Button>
          </Stack>
          <Box sx={{ p: 1 }}>
            <TextField size="small" fullWidth placeholder="Search files..." value={search} onChange={(e) => setSearch(e.target.value)}
              slotProps={{ input: { sx: { color: '#d4d4d4', bgcolor: '#252526' } } }} />
          </Box>
          <Box sx={{ fontFamily: 'monospace', fontSize: 13, pb: 1 }} data-testid="override-tree">{treeView(fileTree(treePaths, search))}</Box>
        </Box>
        <Box sx={{ ...PANEL, flex: 1, minWidth: 0, borderRadius: 1, overflow: 'hidden' }}>
          <Stack direction="row" sx={{ ...HEADER, overflowX: 'auto' }}>
            {tabs.map((path) => (
              <Stack key={path} direction="row" alignItems="center" onClick={() => { setActive(path); setSelected(path); }}
                sx={{ px: 1.5, py: 0.5, cursor: 'pointer', borderBottom: path === active ? `2px solid ${ACCENT}` : '2px solid transparent' }}>
                <Typography variant="body2">{lastPiece(path)}</Typography>
                {modified.has(path) && <Box sx={{ width: 8, height: 8, borderRadius: '50%', bgcolor: 'warning.main', ml: 0.5 }} />}
                <IconButton size="small" aria-label={`Close ${path}`} sx={{ color: 'inherit' }} onClick={(e) => { e.stopPropagation(); closeTab(path); }}><CloseOutlined sx={{ fontSize: 14 }} /></IconButton>
              </Stack>
            ))}
          </Stack>
          <Stack direction="row" spacing={1} alignItems="center" sx={{ p: 1, flexWrap: 'wrap' }}>
            {stored.has(selected) ? <Chip size="small" color="primary" label="Override" /> : <Chip size="small" variant="outlined" label="Not saved yet" sx={{ color: '#d4d4d4' }} />}
            <Box sx={{ flex: 1 }} />
            <Button size="small" disabled={loading} onClick={format}>Format</Button>
            <Button size="small" disabled={loading} onClick={() => validate(target)}>Validate</Button>
            <Button size="small" variant="contained" disabled={loading || saving} onClick={() => void save(target)}>Save</Button>
            <Button size="small" disabled={loading || saving || tabs.length === 0} onClick={() => void saveAll()}>Save all</Button>
            <Button size="small" onClick={() => { setSplit((s) => !s); setSplitPath(null); }}>Toggle split editor</Button>
            <Button size="small" color="error" disabled={loading || saving || !stored.has(selected)} onClick={() => void remove()}>Delete override</Button>
          </Stack>
          <Stack direction={{ xs: 'column', lg: 'row' }}>
            <Box sx={{ flex: 1, minWidth: 0 }}>{editorFor(active)}</Box>
            {split && (
              <Box sx={{ flex: 1, minWidth: 0, borderLeft: '1px solid #333' }}>
                <Stack direction="row" sx={HEADER}>
                  {otherPaths.map((p) => <Button key={p} size="small" onClick={() => setSplitPath(p)} sx={{ color: p === splitTarget ? ACCENT : '#d4d4d4' }}>{lastPiece(p)}</Button>)}
                </Stack>
                {editorFor(splitTarget)}
                <Typography variant="caption" sx={{ px: 1 }}>Split pane • {types[splitTarget] ?? contentTypeForPath(splitTarget)}</Typography>
              </Box>
            )}
          </Stack>
          <Stack direction="row" spacing={1} alignItems="center" sx={{ ...HEADER, px: 1, py: 0.5 }}>
            <Chip size="small" label={types[active] ?? contentTypeForPath(active)} sx={{ color: '#d4d4d4', bgcolor: '#333' }} />
            <Typography variant="caption">Editor: bundled code editor</Typography>
            <Box sx={{ flex: 1 }} />
            <Typography variant="caption">Allowed terminal commands: ls, pwd, cat, head, tail, wc</Typography>
          </Stack>
        </Box>
      </Stack>
      <Box sx={{ ...PANEL, mt: 2, borderRadius: 1, overflow: 'hidden' }}>
        <Box onMouseDown={startDrag} sx={{ height: 6, cursor: 'row-resize', bgcolor: '#333' }} />
        <Stack direction="row" alignItems="center" spacing={1} sx={{ ...HEADER, px: 1, py: 0.5 }}>
          <TerminalOutlined fontSize="small" /><Typography variant="body2" fontWeight={700}>TERMINAL</Typography>
          <Typography variant="caption" sx={{ flex: 1 }}>Ctrl/Cmd+J focus • Enter run • Up/Down history</Typography>
          <Button size="small" onClick={() => setTerminalOpen((o) => !o)}>{terminalOpen ? 'Collapse terminal' : 'Expand terminal'}</Button>
        </Stack>
        {terminalOpen && (
          <Box sx={{ p: 1 }}>
            <Stack direction="row" spacing={1}>
              <TextField size="small" fullWidth placeholder="ls" value={command} inputRef={terminalInput} onChange={(e) => setCommand(e.target.value)}
                onKeyDown={stepHistory} slotProps={{ input: { sx: { color: '#d4d4d4', bgcolor: '#252526', fontFamily: 'monospace' } } }} />
              <Button variant="contained" disabled={running} onClick={() => void run()}>Run</Button>
            </Stack>
            <Box data-testid="terminal-output" sx={{ mt: 1, height: terminalHeight, overflow: 'auto', fontFamily: 'monospace', fontSize: 12.5, whiteSpace: 'pre-wrap' }}>
              {output || 'Run a command to see output...'}
            </Box>
          </Box>
        )}
      </Box>
      <Dialog open={createOpen} onClose={() => setCreateOpen(false)}>
        <DialogTitle>Create file</DialogTitle>
        <DialogContent>
          <TextField autoFocus fullWidth label="Path" value={createText} onChange={(e) => setCreateText(e.target.value)} sx={{ mt: 1 }} />
          <Typography variant="caption" color="text.secondary">Use paths like <b>ui/theme.json</b> or <b>templates/email/welcome.hbs</b></Typography>
        </DialogContent>
        <DialogActions>
          <Button onClick={() => setCreateOpen(false)}>Cancel</Button>
          <Button variant="contained" onClick={create}>Create</Button>
        </DialogActions>
      </Dialog>
      <Snackbar open={!!notice} autoHideDuration={3500} onClose={() => setNotice(null)}>
        {notice ? <Alert severity={notice.severity} onClose={() => setNotice(null)}>{notice.message}</Alert> : undefined}
      </Snackbar>
    </Box>
  );
}
