// Organisation settings: general, notifications, operations and appearance.
// Each section saves through the organisation update and reloads the tab.
import { Alert, Box, Button, Card, CardContent, FormControlLabel, Link, MenuItem, Stack, Switch, TextField, Typography } from '@mui/material';
import { useEffect, useState } from 'react';
import { Link as RouterLink } from 'react-router';
import { orgGet, type JsonObject } from '../../api/commands.generated';
import type { ApiResponse } from '../../api/envelope';
import { errorText } from '../../api/invokeCommand';
import { useCommand } from '../../ui/data/useCommand';
import { useSeededForm } from '../../ui/data/useSeededForm';
import { recordOf } from '../../ui/format/recordText';
import { applyTheme, saveTheme } from '../../ui/theme/orgTheme';
import { getFinanceSettings, updateFinanceSettings } from '../financeSettings/api';
import { updateOrg } from './api';
import type { Row } from '../../api/answers';

type Section = 'General settings' | 'Notification settings' | 'Operations settings' | 'Theme settings';

const TIMEZONES = [
  ['Africa/Harare', 'Harare (CAT)'], ['Africa/Johannesburg', 'Johannesburg (SAST)'], ['Africa/Lagos', 'Lagos (WAT)'],
  ['Africa/Nairobi', 'Nairobi (EAT)'], ['UTC', 'UTC'], ['Europe/London', 'London (GMT/BST)'], ['America/New_York', 'New York (ET)'],
  ['Asia/Dubai', 'Dubai (GST)'],
];
const DATE_FORMATS = [['mdy', 'MM/DD/YYYY'], ['dmy', 'DD/MM/YYYY'], ['ymd', 'YYYY-MM-DD']];
const CURRENCIES = ['USD', 'ZWL', 'ZAR', 'EUR', 'GBP'];
const DEFAULT_TAGLINE = 'Learning together, growing together';

const textOr = (value: unknown, fallback: string) => (typeof value === 'string' ? value : fallback);

export interface OrgSettingsForm {
  timezone: string;
  dateFormat: string;
  currency: string;
  lowStockAlerts: boolean;
  receiptFooter: string;
  phone: string;
  tagline: string;
  email: boolean;
  sms: boolean;
  push: boolean;
  darkMode: boolean;
  primaryColor: string;
}

/** The form from the stored organisation and finance settings, with the defaults where they are missing. */
export function settingsFormOf(org: Row, currency: unknown): OrgSettingsForm {
  const settings = recordOf(org.orgSettings);
  const notifications = recordOf(org.notificationSettings);
  const theme = recordOf(org.themeSettings);
  return {
    timezone: textOr(settings.timezone, 'Africa/Harare'), dateFormat: textOr(settings.dateFormat, 'dmy'),
    currency: textOr(currency, 'USD'), lowStockAlerts: settings.lowStockAlerts !== false,
    receiptFooter: textOr(settings.receiptFooter, ''), phone: textOr(settings.phone, ''), tagline: textOr(settings.tagline, DEFAULT_TAGLINE),
    email: notifications.email !== false, sms: notifications.sms === true, push: notifications.push !== false,
    darkMode: theme.darkMode === true, primaryColor: textOr(theme.primaryColor, '#0AA775'),
  };
}

async function readOrg(orgId: string): Promise<Row> {
  const answer = await orgGet({ orgId });
  if (!answer?.success) throw new Error(answer?.error || 'Organization not found');
  return recordOf(answer.data);
}

async function readSettingsForm(companyId: string): Promise<ApiResponse<OrgSettingsForm>> {
  try {
    const [org, finance] = await Promise.all([readOrg(companyId), getFinanceSettings(companyId)]);
    return { success: true, data: settingsFormOf(org, finance?.success ? finance.data?.defaultCurrency : undefined) };
  } catch (error) {
    return { success: false, error: `Failed to load settings: ${errorText(error, 'unknown error')}` };
  }
}

export interface SettingsTabProps {
  companyId?: string;
  notify: (severity: 'success' | 'error', text: string) => void;
}

export function SettingsTab({ companyId, notify }: SettingsTabProps) {
  const read = useCommand(companyId ? () => readSettingsForm(companyId) : null, [companyId]);
  const { form, setForm } = useSeededForm(read.data, (stored) => stored, settingsFormOf({}, 'USD'));
  const load = read.reload;
  const [busy, setBusy] = useState<Section | null>(null);
  useEffect(() => {
    if (read.data) applyTheme({ primaryColor: read.data.primaryColor });
  }, [read.data]);

  const saveOrg = async (patch: JsonObject, failure: string) => {
    const answer = await updateOrg(companyId as string, patch);
    if (!answer.success) throw new Error(answer.error || failure);
  };
  const run = async (section: Section, work: () => Promise<void>) => {
    if (!companyId) {
      notify('error', 'Company ID not found');
      return;
    }
    setBusy(section);
    try {
      await work();
      notify('success', `${section} saved`);
      await load();
    } catch (error) {
      notify('error', errorText(error, 'Save failed'));
    } finally {
      setBusy(null);
    }
  };
  const storedSettings = async () => recordOf((await readOrg(companyId as string)).orgSettings);

  const saveGeneral = () => run('General settings', async () => {
    // Only the currency travels: the stored categories and payment types stay as they are,
    // even when they could not be read.
    const saved = await updateFinanceSettings(companyId ?? null, { defaultCurrency: form.currency });
    if (!saved?.success) throw new Error(saved?.error || 'Failed to save currency');
    await saveOrg({ orgSettings: { ...(await storedSettings()), timezone: form.timezone, dateFormat: form.dateFormat } as JsonObject }, 'Failed to save organisation settings');
  });
  const saveNotifications = () => run('Notification settings', () =>
    saveOrg({ notificationSettings: { email: form.email, sms: form.sms, push: form.push } }, 'Failed to save notifications'));
  const saveOperations = () => run('Operations settings', async () => {
    const { timezone, dateFormat, lowStockAlerts, receiptFooter, phone, tagline } = form;
    await saveOrg({ orgSettings: { ...(await storedSettings()), timezone, dateFormat, lowStockAlerts, receiptFooter, phone, tagline } as JsonObject }, 'Failed to save operations settings');
  });
  const saveAppearance = () => run('Theme settings', async () => {
    await saveOrg({ themeSettings: { darkMode: form.darkMode, primaryColor: form.primaryColor } }, 'Failed to save theme');
    saveTheme({ darkMode: form.darkMode, primaryColor: form.primaryColor });
  });

  const set = <K extends keyof OrgSettingsForm>(key: K, value: OrgSettingsForm[K]) => setForm({ ...form, [key]: value });
  const toggle = (key: 'lowStockAlerts' | 'email' | 'sms' | 'push' | 'darkMode', label: string, caption?: string) => (
    <FormControlLabel control={<Switch checked={form[key]} onChange={(e) => set(key, e.target.checked)} />}
      label={<Stack><Typography>{label}</Typography>{caption && <Typography variant="caption" color="text.secondary">{caption}</Typography>}</Stack>} />
  );
  const sectionCard = (title: string, section: Section, onSave: () => void, label: string, body: React.ReactNode) => (
    <Card variant="outlined">
      <CardContent>
        <Typography variant="subtitle1" fontWeight={700} sx={{ mb: 2 }}>{title}</Typography>
        <Stack spacing={2}>{body}</Stack>
        <Box sx={{ mt: 2, textAlign: 'right' }}>
          <Button variant="contained" disabled={busy === section} onClick={onSave}>{label}</Button>
        </Box>
      </CardContent>
    </Card>
  );

  return (
    <Stack spacing={2}>
      <Alert severity="info">
        Settings are saved per organisation and apply to all members. Finance cashier categories are configured in{' '}
        <Link component={RouterLink} to="/finance">Finance → Configuration</Link>.
      </Alert>
      {sectionCard('General', 'General settings', () => void saveGeneral(), 'Save general', <>
        <Stack direction="row" spacing={1} alignItems="center">
          <TextField label="Organisation ID" value={companyId ?? ''} slotProps={{ input: { readOnly: true } }} sx={{ flex: 1 }} />
          <Button onClick={() => navigator.clipboard?.writeText(companyId ?? '').then(() => notify('success', 'Organisation ID copied'), () => notify('error', 'Could not copy to clipboard'))}>Copy</Button>
        </Stack>
        <TextField select label="Timezone" value={form.timezone} onChange={(e) => set('timezone', e.target.value)}>
          {TIMEZONES.map(([value, label]) => <MenuItem key={value} value={value}>{label}</MenuItem>)}
        </TextField>
        <TextField select label="Date format" value={form.dateFormat} onChange={(e) => set('dateFormat', e.target.value)}>
          {DATE_FORMATS.map(([value, label]) => <MenuItem key={value} value={value}>{label}</MenuItem>)}
        </TextField>
        <TextField select label="Default currency" value={form.currency} onChange={(e) => set('currency', e.target.value)}>
          {CURRENCIES.map((c) => <MenuItem key={c} value={c}>{c}</MenuItem>)}
        </TextField>
        <Box><Button onClick={() => void load()}>Reset</Button></Box>
      </>)}
      {sectionCard('Notification preferences', 'Notification settings', () => void saveNotifications(), 'Save notifications', <>
        {toggle('email', 'Email notifications', 'Billing, join requests, and system alerts')}
        {toggle('sms', 'SMS notifications', 'Payment confirmations and urgent alerts')}
        {toggle('push', 'Push notifications', 'In-browser alerts while using the app')}
      </>)}
      {sectionCard('Operations', 'Operations settings', () => void saveOperations(), 'Save operations', <>
        {toggle('lowStockAlerts', 'Low stock alerts', 'Highlight reorder levels on the inventory dashboard')}
        <TextField label="Receipt phone number" placeholder="+1 555 0100" helperText="Shown on POS receipts when the phone line is enabled" value={form.phone} onChange={(e) => set('phone', e.target.value)} />
        <TextField label="Receipt tagline" helperText="Short line under your company name on receipts" value={form.tagline} onChange={(e) => set('tagline', e.target.value)} />
        <TextField label="Receipt footer text" placeholder="Thank you for your business!" value={form.receiptFooter} onChange={(e) => set('receiptFooter', e.target.value)} />
      </>)}
      {sectionCard('Appearance', 'Theme settings', () => void saveAppearance(), 'Save appearance', <>
        {toggle('darkMode', 'Prefer dark mode (saved for this organisation)')}
        <Stack direction="row" spacing={1} alignItems="center">
          <input type="color" aria-label="Brand primary colour picker" value={form.primaryColor} onChange={(e) => set('primaryColor', e.target.value)} />
          <TextField label="Brand primary colour" value={form.primaryColor} onChange={(e) => set('primaryColor', e.target.value)} />
          <Box sx={{ width: 32, height: 32, borderRadius: 1, bgcolor: form.primaryColor }} />
        </Stack>
      </>)}
    </Stack>
  );
}
