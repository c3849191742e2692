// The ledger settings: basis, automatic posting from operations and the two
// opening balances, loaded first from the stored settings.
import { Alert, Button, Card, CardContent, FormControlLabel, MenuItem, Stack, Switch, TextField } from '@mui/material';
import { useInPlaceSave } from '../../ui/data/useInPlaceSave';
import { useSeededForm } from '../../ui/data/useSeededForm';
import { ledgerBases, type LedgerSettings } from './ledgerRecords';
import { BALANCE_BOUNDS, moneyValue } from '../../ui/format/money';
import { NumberField, useNumberRefusals } from '../../ui/forms/NumberField';
import { saveLedgerSettings } from './ledgerLoads';

export interface LedgerSettingsViewProps {
  orgId: string;
  settings: LedgerSettings | undefined;
}

const blankForm = { basis: 'hybrid', autoPost: true, cash: '0', bank: '0' };
const formOf = (settings: LedgerSettings) => ({
  basis: settings.basis, autoPost: settings.autoPostFromOps, cash: String(settings.cashOpeningBalance), bank: String(settings.bankOpeningBalance),
});

export function LedgerSettingsView({ orgId, settings }: LedgerSettingsViewProps) {
  const { form, setForm } = useSeededForm(settings, formOf, blankForm);
  const { basis, autoPost, cash, bank } = form;
  const set = (change: Partial<typeof blankForm>) => setForm((current) => ({ ...current, ...change }));
  const { save, saving, message } = useInPlaceSave();
  const numbers = useNumberRefusals();
  const saveSettings = () =>
    save(() => saveLedgerSettings(orgId, { basis, autoPostFromOps: autoPost, cashOpeningBalance: moneyValue(cash), bankOpeningBalance: moneyValue(bank) }), 'Ledger settings saved');

  const bases = ledgerBases.includes(basis as never) ? ledgerBases : [...ledgerBases, basis];
  return (
    <Card variant="outlined">
      <CardContent>
        <Stack spacing={2} sx={{ maxWidth: 420 }}>
          <TextField select label="Basis" value={basis} onChange={(event) => set({ basis: event.target.value })}>
            {bases.map((option) => <MenuItem key={option} value={option}>{option}</MenuItem>)}
          </TextField>
          <FormControlLabel control={<Switch checked={autoPost} onChange={(event) => set({ autoPost: event.target.checked })} />} label="Post operations to the ledger automatically" />
          <NumberField label="Cash opening balance" bounds={BALANCE_BOUNDS} value={cash} refusal={numbers.refusalOf('cash')}
            onChange={(typed, refusal) => { numbers.report('cash', refusal); set({ cash: typed }); }} />
          <NumberField label="Bank opening balance" bounds={BALANCE_BOUNDS} value={bank} refusal={numbers.refusalOf('bank')}
            onChange={(typed, refusal) => { numbers.report('bank', refusal); set({ bank: typed }); }} />
          {message && <Alert severity={message.severity}>{message.text}</Alert>}
          <Button variant="contained" disabled={saving || numbers.anyRefused} onClick={() => void saveSettings()} sx={{ alignSelf: 'flex-start' }}>Save ledger settings</Button>
        </Stack>
      </CardContent>
    </Card>
  );
}
