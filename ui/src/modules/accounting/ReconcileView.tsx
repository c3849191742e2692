// Cash and bank reconciliation: the counted amounts go to the ledger, which
// posts an adjustment for each account that is off by more than a cent.
import { Button, Card, CardContent, Stack, TextField, Typography } from '@mui/material';
import { useState } from 'react';
import { useCommandAction } from '../../ui/data/useCommandAction';
import { FormDialog } from '../../ui/dialogs/FormDialog';
import { BALANCE_BOUNDS, formatUsd, moneyValue } from '../../ui/format/money';
import { NumberField, useNumberRefusals } from '../../ui/forms/NumberField';
import { type TrialBalanceEntry } from './ledgerRecords';
import { postReconciliation } from './ledgerLoads';

export interface ReconcileViewProps {
  orgId: string;
  trialBalance: readonly TrialBalanceEntry[];
}

const bookBalance = (rows: readonly TrialBalanceEntry[], code: string) => rows.find((row) => row.code === code)?.balance ?? 0;

export function ReconcileView({ orgId, trialBalance }: ReconcileViewProps) {
  const [open, setOpen] = useState(false);
  const [cash, setCash] = useState('');
  const [bank, setBank] = useState('');
  const [notes, setNotes] = useState('');
  const numbers = useNumberRefusals();
  const reconcile = useCommandAction(postReconciliation, { shown: 'inline', success: 'Reconciliation posted' });

  const submit = async () => {
    const answer = await reconcile.run(orgId, moneyValue(cash), moneyValue(bank), notes);
    if (answer.success) {
      setOpen(false);
      setCash('');
      setBank('');
      setNotes('');
    }
  };

  return (
    <Card variant="outlined">
      <CardContent>
        <Stack spacing={1} sx={{ mb: 2 }}>
          <Typography variant="body2">Book cash on hand (1000): {formatUsd(bookBalance(trialBalance, '1000'))}</Typography>
          <Typography variant="body2">Book bank (1010): {formatUsd(bookBalance(trialBalance, '1010'))}</Typography>
        </Stack>
        <Button variant="contained" onClick={() => { reconcile.clearError(); numbers.clear(); setOpen(true); }}>Reconcile cash & bank</Button>
      </CardContent>
      <FormDialog
        open={open}
        title="Cash & bank reconciliation"
        saveLabel="Post adjustments"
        savingLabel="Post adjustments"
        saving={reconcile.pending}
        canSave={!numbers.anyRefused}
        failure={reconcile.error}
        maxWidth="xs"
        onClose={() => setOpen(false)}
        onSave={() => void submit()}
      >
        <NumberField label="Counted cash on hand" bounds={BALANCE_BOUNDS} value={cash} refusal={numbers.refusalOf('cash')}
          onChange={(typed, refusal) => { numbers.report('cash', refusal); setCash(typed); }} />
        <NumberField label="Bank statement balance" bounds={BALANCE_BOUNDS} value={bank} refusal={numbers.refusalOf('bank')}
          onChange={(typed, refusal) => { numbers.report('bank', refusal); setBank(typed); }} />
        <TextField label="Notes" value={notes} onChange={(event) => setNotes(event.target.value)} multiline minRows={2} />
      </FormDialog>
    </Card>
  );
}
