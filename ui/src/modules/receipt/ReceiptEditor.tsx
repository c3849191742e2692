// The owner's receipt editor: the nineteen switches in their five groups and
// a live preview of a sample receipt with the edited design.
import { Alert, Box, Button, Card, CardContent, FormControlLabel, Stack, Switch, Typography } from '@mui/material';
import { useState } from 'react';
import { useCommand } from '../../ui/data/useCommand';
import { useSeededForm } from '../../ui/data/useSeededForm';
import { loadReceiptDesign, saveReceiptDesign, type ReceiptDesign } from './api';
import { defaultReceiptDesign, receiptFlagGroups, receiptFlags, receiptSettings } from './receiptDesign';
import { ReceiptView, type ReceiptContent } from './ReceiptView';

const sample: ReceiptContent = {
  receiptId: 'RCPT-0001', date: new Date(2026, 0, 15, 10, 30), cashierName: 'Front office',
  lines: [{ name: 'Tuition', quantity: 1, total: 300 }, { name: 'Exercise book', quantity: 2, total: 4 }],
  subtotal: 304, tax: 0, total: 304, paymentMethod: 'Cash', paidAmount: 310, change: 6,
};

type Message = { severity: 'success' | 'error'; text: string } | null;

const allTo = (value: boolean, keys: readonly string[], settings: Record<string, boolean>) =>
  ({ ...settings, ...Object.fromEntries(keys.map((key) => [key, value])) });

const settingsOf = (design: ReceiptDesign) => receiptSettings(design.settings);

export function ReceiptEditor() {
  const read = useCommand(loadReceiptDesign, [], { shown: 'inline' });
  const [saved, setSaved] = useState<ReceiptDesign | null>(null);
  const design = saved ?? read.data ?? defaultReceiptDesign;
  const { form: settings, setForm: setSettings, reseed } = useSeededForm(read.data ?? undefined, settingsOf, receiptSettings());
  const [message, setMessage] = useState<Message>(null);
  const [dismissedError, setDismissedError] = useState<string | null>(null);
  const loadError = read.error !== dismissedError ? read.error : null;
  const [saving, setSaving] = useState(false);
  const reset = () => {
    setMessage(null);
    setDismissedError(null);
    setSaved(null);
    reseed();
    void read.reload();
  };

  const save = async () => {
    setSaving(true);
    const answer = await saveReceiptDesign(receiptSettings(settings)).catch(() => ({ success: false as const, error: '' }));
    setSaving(false);
    if (answer.success) {
      if (answer.data) {
        setSaved(answer.data);
        setSettings(settingsOf(answer.data));
      }
      setMessage({ severity: 'success', text: 'Receipt design saved' });
    } else {
      setMessage({ severity: 'error', text: answer.error || 'Failed to save' });
    }
  };

  const allKeys = receiptFlags.map((flag) => flag.key);
  return (
    <Stack direction={{ xs: 'column', md: 'row' }} spacing={2} alignItems="flex-start">
      <Card variant="outlined" sx={{ flex: 1 }}>
        <CardContent>
          <Stack direction="row" justifyContent="space-between" alignItems="center" flexWrap="wrap" gap={1}>
            <Typography variant="h6" fontWeight={800}>Receipt features</Typography>
            <Stack direction="row" spacing={1}>
              <Button size="small" onClick={() => setSettings((s) => allTo(true, allKeys, s))}>All on</Button>
              <Button size="small" onClick={() => setSettings((s) => allTo(false, allKeys, s))}>All off</Button>
              <Button size="small" onClick={reset}>Reset</Button>
            </Stack>
          </Stack>
          {loadError && <Alert severity="error" sx={{ mt: 1.5 }} onClose={() => setDismissedError(loadError)}>{loadError}</Alert>}
          {receiptFlagGroups.map((group) => {
            const keys = group.flags.map((flag) => flag.key);
            return (
              <Box key={group.title} sx={{ mt: 2 }}>
                <Stack direction="row" justifyContent="space-between" alignItems="center">
                  <Typography variant="subtitle2" fontWeight={700}>{group.title}</Typography>
                  <Stack direction="row">
                    <Button size="small" aria-label={`${group.title}: on`} onClick={() => setSettings((s) => allTo(true, keys, s))}>On</Button>
                    <Button size="small" aria-label={`${group.title}: off`} onClick={() => setSettings((s) => allTo(false, keys, s))}>Off</Button>
                  </Stack>
                </Stack>
                {group.flags.map((flag) => (
                  <FormControlLabel
                    key={flag.key}
                    sx={{ display: 'flex' }}
                    control={<Switch checked={settings[flag.key]} onChange={(event) => setSettings((s) => ({ ...s, [flag.key]: event.target.checked }))} />}
                    label={flag.label}
                  />
                ))}
              </Box>
            );
          })}
          <Typography variant="body2" color="text.secondary" sx={{ mt: 2 }}>
            Logo &amp; company profile: the company details. Phone, tagline &amp; footer: the operations settings.
          </Typography>
          <Button variant="contained" sx={{ mt: 2 }} disabled={saving} onClick={() => void save()}>Save receipt design</Button>
          {/* Beside the button that caused it, where the eye already is. */}
          {message && <Alert severity={message.severity} sx={{ mt: 1.5 }} onClose={() => setMessage(null)}>{message.text}</Alert>}
        </CardContent>
      </Card>
      <Card variant="outlined" sx={{ width: { xs: '100%', md: 360 } }}>
        <CardContent>
          <Typography variant="subtitle2" fontWeight={700}>Live preview</Typography>
          <ReceiptView design={{ ...design, settings }} receipt={sample} />
        </CardContent>
      </Card>
    </Stack>
  );
}
