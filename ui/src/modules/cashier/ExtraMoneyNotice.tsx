// The till's word before it takes money beyond what a student's figures hold
// (more than owed, kept as credit; a refund beyond what was paid and held):
// the cashier confirms it before the payment can be recorded.
import { Alert, Checkbox, FormControlLabel } from '@mui/material';

export interface ExtraMoneyNoticeProps {
  /** What is beyond the figures and what happens to it. */
  message: string;
  /** The confirmation the cashier ticks. */
  label: string;
  confirmed: boolean;
  onConfirm: (confirmed: boolean) => void;
}

export function ExtraMoneyNotice({ message, label, confirmed, onConfirm }: ExtraMoneyNoticeProps) {
  return (
    <Alert severity="warning">
      {message}
      <FormControlLabel
        sx={{ display: 'flex' }}
        control={<Checkbox checked={confirmed} onChange={(event) => onConfirm(event.target.checked)} />}
        label={label}
      />
    </Alert>
  );
}
