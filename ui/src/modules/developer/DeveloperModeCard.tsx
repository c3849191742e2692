// The "Developer mode" card: the organisation's switch, variables and
// bootstrap script, for the owner, admins and developers. An owner's save also
// approves the saved script on this device, so the shell runs it.
import CodeOutlined from '@mui/icons-material/CodeOutlined';
import DeleteOutline from '@mui/icons-material/DeleteOutline';
import OpenInNew from '@mui/icons-material/OpenInNew';
import PlayArrowOutlined from '@mui/icons-material/PlayArrowOutlined';
import SaveOutlined from '@mui/icons-material/SaveOutlined';
import {
  Alert, Box, Button, Card, CardContent, Chip, Divider, FormControlLabel, IconButton, Stack, Switch, TextField, Typography,
} from '@mui/material';
import { useEffect, useState } from 'react';
import { Link as RouterLink } from 'react-router';
import { errorText } from '../../api/invokeCommand';
import { useCommand } from '../../ui/data/useCommand';
import { useSeededForm } from '../../ui/data/useSeededForm';
import { useModuleAccess } from '../access/ModuleAccess';
import { loadDeveloperSettings, updateDeveloperSettings, type DeveloperSettings } from './api';
import { runBootstrap } from './bootstrapRunner';
import { CodeEditor } from './CodeEditor';
import { useDeveloperSettings } from './DeveloperSettingsProvider';
import { approveScript } from './scriptApproval';
import { rowsFromVariables, variablesFromRows, type VariableRow } from './variableRows';
import { useDateFormat } from '../dates/DateFormatProvider';

type Message = { severity: 'success' | 'error'; text: string } | null;

const blankForm = { enabled: false, script: '', rows: [] as VariableRow[] };
const formOf = (settings: DeveloperSettings) => ({
  enabled: settings.devModeEnabled === true,
  script: typeof settings.bootstrapScript === 'string' ? settings.bootstrapScript : '',
  rows: rowsFromVariables(settings.variables),
});

export function DeveloperModeCard() {
  const { formatDateTime } = useDateFormat();
  const { companyId, canUseDeveloperTools, isOwner } = useModuleAccess();
  const { refresh } = useDeveloperSettings();
  const [saving, setSaving] = useState(false);
  const [message, setMessage] = useState<Message>(null);
  const [scriptError, setScriptError] = useState<string | null>(null);
  const [savedAt, setSavedAt] = useState<string | null | undefined>(undefined);
  const allowed = !!companyId && canUseDeveloperTools;
  const read = useCommand(allowed ? () => loadDeveloperSettings(companyId) : null, [allowed, companyId], { shown: 'inline' });
  const { loading } = read;
  const { form, setForm } = useSeededForm(read.data, formOf, blankForm);
  const { enabled, script, rows } = form;
  const setEnabled = (value: boolean) => setForm((current) => ({ ...current, enabled: value }));
  const setScript = (value: string) => setForm((current) => ({ ...current, script: value }));
  const setRows = (value: VariableRow[]) => setForm((current) => ({ ...current, rows: value }));
  const updatedAt = savedAt !== undefined ? savedAt : typeof read.data?.updatedAt === 'string' ? read.data.updatedAt : null;
  // A failed load shows where the save's answers show, above the form.
  useEffect(() => {
    if (read.error) setMessage({ severity: 'error', text: read.error });
  }, [read.error]);

  if (!canUseDeveloperTools) {
    return (
      <Card variant="outlined">
        <CardContent>
          <Typography color="text.secondary">Developer tools are available to organisation owners, admins, and users with the developer role.</Typography>
        </CardContent>
      </Card>
    );
  }

  const save = async () => {
    if (!companyId) return;
    setMessage(null);
    setSaving(true);
    try {
      const answer = await updateDeveloperSettings(companyId, { devModeEnabled: enabled, bootstrapScript: script, variables: variablesFromRows(rows) });
      if (answer.success) {
        if (isOwner) approveScript(companyId, script);
        setMessage({ severity: 'success', text: 'Developer settings saved' });
        if (answer.data) setSavedAt(typeof answer.data.updatedAt === 'string' ? answer.data.updatedAt : null);
        await refresh();
      } else {
        setMessage({ severity: 'error', text: answer.error || 'Save failed' });
      }
    } catch (error) {
      setMessage({ severity: 'error', text: errorText(error, 'Save failed') });
    } finally {
      setSaving(false);
    }
  };

  const testRun = () => {
    const result = runBootstrap(script, variablesFromRows(rows));
    if (result.ok) {
      setScriptError(null);
      setMessage({ severity: 'success', text: 'Bootstrap script ran — check browser console for [SQ Dev] logs' });
    } else {
      setScriptError(result.error || 'Script error');
    }
  };

  const setRow = (index: number, change: Partial<VariableRow>) => setRows(rows.map((row, i) => (i === index ? { ...row, ...change } : row)));

  return (
    <Card variant="outlined" data-testid="developer-mode-card">
      <CardContent>
        <Stack direction="row" spacing={1} alignItems="center" sx={{ mb: 1 }}>
          <CodeOutlined color="primary" />
          <Typography variant="h6" fontWeight={700}>Developer mode</Typography>
          {enabled && <Chip size="small" color="success" label="Active" />}
        </Stack>
        <Typography variant="body2" color="text.secondary" sx={{ mb: 2 }}>
          Developer mode enables custom bootstrap code and variables that run inside the desktop application&apos;s web pages.
          Use the Overrides Editor for file-based UI, theme, and hook customisations.
        </Typography>
        {loading && <Typography variant="body2" sx={{ mb: 1 }}>Loading developer settings…</Typography>}
        {message && <Alert severity={message.severity} onClose={() => setMessage(null)} sx={{ mb: 2 }}>{message.text}</Alert>}
        <FormControlLabel control={<Switch checked={enabled} onChange={(e) => setEnabled(e.target.checked)} />} label="Enable developer mode for this organisation" />
        <Divider sx={{ my: 2 }} />
        <Typography variant="subtitle1" fontWeight={700}>Custom variables</Typography>
        <Typography variant="caption" color="text.secondary">
          Key/value pairs exposed as <code>SQ.variables</code> in your bootstrap script.
        </Typography>
        <Stack spacing={1} sx={{ mt: 1 }}>
          {rows.map((row, index) => (
            <Stack key={index} direction="row" spacing={1} alignItems="center">
              <TextField size="small" label="Key" value={row.key} onChange={(e) => setRow(index, { key: e.target.value })} sx={{ flex: 1 }} />
              <TextField size="small" label="Value" value={row.value} onChange={(e) => setRow(index, { value: e.target.value })} sx={{ flex: 2 }} />
              <IconButton aria-label="Remove variable" onClick={() => setRows(rows.filter((_, i) => i !== index))}><DeleteOutline /></IconButton>
            </Stack>
          ))}
          <Box><Button size="small" variant="outlined" onClick={() => setRows([...rows, { key: '', value: '' }])}>Add variable</Button></Box>
        </Stack>
        <Divider sx={{ my: 2 }} />
        <Typography variant="subtitle1" fontWeight={700} sx={{ mb: 1 }}>Bootstrap script (JavaScript)</Typography>
        <Box sx={{ border: 1, borderColor: 'divider', borderRadius: 1, overflow: 'hidden' }}>
          <CodeEditor value={script} onChange={setScript} language="javascript" height={280} fontSize={13} ariaLabel="Bootstrap script" />
        </Box>
        {scriptError && <Alert severity="error" sx={{ mt: 1 }}>{scriptError}</Alert>}
        <Stack direction={{ xs: 'column', sm: 'row' }} spacing={1} sx={{ mt: 2 }}>
          <Button variant="contained" startIcon={<SaveOutlined />} disabled={saving} onClick={() => void save()}>
            {saving ? 'Saving…' : 'Save developer settings'}
          </Button>
          <Button variant="outlined" startIcon={<PlayArrowOutlined />} onClick={testRun}>Test run script</Button>
          <Button variant="outlined" startIcon={<OpenInNew />} component={RouterLink} to="/admin/dev">Open Overrides Editor</Button>
        </Stack>
        {updatedAt && <Typography variant="caption" color="text.secondary" sx={{ mt: 1, display: 'block' }}>Last saved: {formatDateTime(updatedAt)}</Typography>}
      </CardContent>
    </Card>
  );
}
