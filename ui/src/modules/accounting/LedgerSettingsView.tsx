// The ledger settings: basis, automatic posting from operations and the two
// opening balances, loaded first from the stored settings.
import { Alert, Button, Card, CardContent, FormControlLabel, MenuItem, Stack, Switch, TextField } from '@mui/material';
import { useState } from 'react';
import { errorText } from '../../api/invokeCommand';
import { useDataChanges } from '../../ui/data/DataChanges';
import { useSeededForm } from '../../ui/data/useSeededForm';
import { ledgerBases, type LedgerSettings } from './ledgerRecords';
import { moneyValue } from '../../ui/format/money';
import { saveLedgerSettings } from './ledgerLoads';

export interface LedgerSettingsViewProps {
  orgId: string;
  settings: LedgerSettings | undefined;
}

interface Message {
  severity: 'success' | 'error';
  text: string;
}

const blankForm = { basis: 'hybrid', autoPost: true, cash: '0', bank: '0' };
const formOf = (settings: LedgerSettings) => ({
  basis: settings.basis, autoPost: settings.autoPostFromOps, cash: String(settings.cashOpeningBalance), bank: String(settings.bankOpeningBalance),
});

export function LedgerSettingsView({ orgId, settings }: LedgerSettingsViewProps) {
  const { reportChange } = useDataChanges();
  const { form, setForm } = useSeededForm(settings, formOf, blankForm);
  const { basis, autoPost, cash, bank } = form;
  const set = (change: Partial<typeof blankForm>) => setForm((current) => ({ ...current, ...change }));
  const [saving, setSaving] = useState(false);
  const [message, setMessage] = useState<Message | null>(null);

  const save = async () => {
    setSaving(true);
    setMessage(null);
    try {
      const answer = await saveLedgerSettings(orgId, { basis, autoPostFromOps: autoPost, cashOpeningBalance: moneyValue(cash), bankOpeningBalance: moneyValue(bank) });
      if (answer.success) {
        setMessage({ severity: 'success', text: 'Ledger settings saved' });
        reportChange();
      } else {
        setMessage({ severity: 'error', text: answer.error || 'Failed to save' });
      }
    } catch (reason) {
      setMessage({ severity: 'error', text: errorText(reason, 'Failed to save') });
    } finally {
      setSaving(false);
    }
  };

  const bases = ledgerBases.includes(basis as never) ? ledgerBases : [...ledgerBases, basis];
  return (
    <Card variant="outlined">
      <CardContent>
        <Stack spacing={2} sx={{ maxWidth: 420 }}>
          <TextField select label="Basis" value={basis} onChange={(event) => set({ basis: event.target.value })}>
            {bases.map((option) => <MenuItem key={option} value={option}>{option}</MenuItem>)}
          </TextField>
          <FormControlLabel control={<Switch checked={autoPost} onChange={(event) => set({ autoPost: event.target.checked })} />} label="Post operations to the ledger automatically" />
          <TextField label="Cash opening balance" type="number" value={cash} onChange={(event) => set({ cash: event.target.value })} />
          <TextField label="Bank opening balance" type="number" value={bank} onChange={(event) => set({ bank: event.target.value })} />
          {message && <Alert severity={message.severity}>{message.text}</Alert>}
          <Button variant="contained" disabled={saving} onClick={() => void save()} sx={{ alignSelf: 'flex-start' }}>Save ledger settings</Button>
        </Stack>
      </CardContent>
    </Card>
  );
}
