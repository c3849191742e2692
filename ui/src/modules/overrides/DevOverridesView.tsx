// The override editor (/admin/dev): a file tree, tabbed editors with an
// optional split pane, JSON validation and formatting, save, save all and
// delete, and a terminal whose commands the native side always refuses. It
// opens only while the organisation's developer mode is on.
import CloseOutlined from '@mui/icons-material/CloseOutlined';
import { Alert, Box, Button, Chip, CircularProgress, IconButton, Snackbar, Stack, Typography } from '@mui/material';
import { useEffect, useRef, useState } from 'react';
import { useCommand } from '../../ui/data/useCommand';
import { NotFoundView } from '../errors/NotFoundView';
import { useModuleAccess } from '../access/ModuleAccess';
import { CodeEditor } from '../developer/CodeEditor';
import { getDeveloperSettings } from '../developer/api';
import { CreateOverrideDialog } from './CreateOverrideDialog';
import { OverrideFilePanel } from './OverrideFilePanel';
import { OverrideTerminal } from './OverrideTerminal';
import { ACCENT, HEADER, PANEL } from './overridePanels';
import { contentTypeForPath, languageForPath, STARTER_TEMPLATES } from './overrideWorkspace';
import { useOverrideFiles, type NoticeSeverity } from './useOverrideFiles';

const lastPiece = (path: string) => path.split('/').filter(Boolean).pop() ?? path;

export function DevOverridesView() {
  const { canUseDeveloperTools, companyId } = useModuleAccess();
  const allowed = canUseDeveloperTools && !!companyId;
  // Any failure keeps the editor closed, as a page that is not there.
  const settings = useCommand(allowed ? () => getDeveloperSettings(companyId) : null, [allowed, companyId], { shown: 'inline' });
  const open = settings.data?.devModeEnabled === true && !settings.error;
  const access = !allowed ? 'closed' : settings.loading ? 'checking' : open ? 'open' : 'closed';

  if (access === 'checking') return <Box sx={{ display: 'grid', placeItems: 'center', py: 8 }}><CircularProgress /></Box>;
  if (access === 'closed') return <NotFoundView />;
  return <Workspace />;
}

function Workspace() {
  const [notice, setNotice] = useState<{ severity: NoticeSeverity; message: string } | null>(null);
  const files = useOverrideFiles((severity, message) => setNotice({ severity, message }));
  const { tabs, active, selected, texts, types, modified, stored, loading, saving } = files;
  const [createFrom, setCreateFrom] = useState<string | null>(null);
  const [split, setSplit] = useState(false);
  const [splitPath, setSplitPath] = useState<string | null>(null);
  const [terminalOpen, setTerminalOpen] = useState(true);
  const [terminalHeight, setTerminalHeight] = useState(220);
  const terminalInput = useRef<HTMLInputElement>(null);
  const target = active || selected;

  useEffect(() => {
    const onKey = (event: globalThis.KeyboardEvent) => {
      if (!(event.ctrlKey || event.metaKey)) return;
      if (event.key.toLowerCase() === 's') {
        event.preventDefault();
        void files.save(active || selected);
      } else if (event.key.toLowerCase() === 'j' || event.key === '`') {
        event.preventDefault();
        setTerminalOpen(true);
        setTimeout(() => terminalInput.current?.focus(), 0);
      }
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  });

  const otherPaths = tabs.filter((t) => t !== active);
  const splitTarget = splitPath && splitPath !== active && tabs.includes(splitPath) ? splitPath : otherPaths[0] ?? active;
  const editorHeight = Math.max(200, window.innerHeight - (terminalOpen ? 430 + 0.25 * terminalHeight : 300));
  const editorFor = (path: string) => (
    <CodeEditor value={texts[path] ?? ''} language={languageForPath(path)} height={editorHeight} ariaLabel={`Editor ${path}`}
      onChange={(value) => files.edit(path, value)} />
  );
  const treePaths = files.files.length ? files.files.map((f) => f.path) : Object.keys(STARTER_TEMPLATES);

  return (
    <Box>
      <Typography variant="h4" component="h1" fontWeight={700}>Developer Overrides</Typography>
      <Typography color="text.secondary">Per-company config and templates. Changes apply only to your organization.</Typography>
      <Typography color="text.secondary" sx={{ mb: 1 }}>File-based overrides for UI, navigation, themes, and hooks. Changes apply when developer mode is enabled.</Typography>
      <Alert severity="info" sx={{ mb: 2 }}>
        Start by editing <b>ui/theme.json</b>, <b>ui/navigation.json</b>, and <b>ui/dashboard.layout.json</b>. JSON is validated on save.
      </Alert>
      <Stack direction={{ xs: 'column', md: 'row' }} spacing={2}>
        <OverrideFilePanel
          paths={treePaths} selected={selected} loading={loading} onOpen={(path) => void files.open(path)} onCreate={setCreateFrom}
          onToggleTerminal={() => setTerminalOpen((o) => !o)} onRefresh={() => void files.loadList()}
        />
        <Box sx={{ ...PANEL, flex: 1, minWidth: 0, borderRadius: 1, overflow: 'hidden' }}>
          <Stack direction="row" sx={{ ...HEADER, overflowX: 'auto' }}>
            {tabs.map((path) => (
              <Stack key={path} direction="row" alignItems="center" onClick={() => files.focus(path)}
                sx={{ px: 1.5, py: 0.5, cursor: 'pointer', borderBottom: path === active ? `2px solid ${ACCENT}` : '2px solid transparent' }}>
                <Typography variant="body2">{lastPiece(path)}</Typography>
                {modified.has(path) && <Box sx={{ width: 8, height: 8, borderRadius: '50%', bgcolor: 'warning.main', ml: 0.5 }} />}
                <IconButton size="small" aria-label={`Close ${path}`} sx={{ color: 'inherit' }} onClick={(e) => { e.stopPropagation(); files.closeTab(path); }}><CloseOutlined sx={{ fontSize: 14 }} /></IconButton>
              </Stack>
            ))}
          </Stack>
          <Stack direction="row" spacing={1} alignItems="center" sx={{ p: 1, flexWrap: 'wrap' }}>
            {stored.has(selected) ? <Chip size="small" color="primary" label="Override" /> : <Chip size="small" variant="outlined" label="Not saved yet" sx={{ color: '#d4d4d4' }} />}
            <Box sx={{ flex: 1 }} />
            <Button size="small" disabled={loading} onClick={() => files.format(target)}>Format</Button>
            <Button size="small" disabled={loading} onClick={() => files.validate(target)}>Validate</Button>
            <Button size="small" variant="contained" disabled={loading || saving} onClick={() => void files.save(target)}>Save</Button>
            <Button size="small" disabled={loading || saving || tabs.length === 0} onClick={() => void files.saveAll()}>Save all</Button>
            <Button size="small" onClick={() => { setSplit((s) => !s); setSplitPath(null); }}>Toggle split editor</Button>
            <Button size="small" color="error" disabled={loading || saving || !stored.has(selected)} onClick={() => void files.remove()}>Delete override</Button>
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
      <OverrideTerminal
        open={terminalOpen} onToggle={() => setTerminalOpen((o) => !o)} height={terminalHeight} onResize={setTerminalHeight} inputRef={terminalInput}
      />
      {createFrom !== null && (
        <CreateOverrideDialog startPath={createFrom} onClose={() => setCreateFrom(null)} onCreate={(path) => { if (files.create(path)) setCreateFrom(null); }} />
      )}
      <Snackbar open={!!notice} autoHideDuration={3500} onClose={() => setNotice(null)}>
        {notice ? <Alert severity={notice.severity} onClose={() => setNotice(null)}>{notice.message}</Alert> : undefined}
      </Snackbar>
    </Box>
  );
}
