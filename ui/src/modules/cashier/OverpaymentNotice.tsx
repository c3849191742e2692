// The till's word before it takes more than a student owes for the term: the
// extra stays on the student's record as a credit, and the cashier confirms
// that before the payment can be recorded.
import { Alert, Checkbox, FormControlLabel } from '@mui/material';

export interface OverpaymentNoticeProps {
  /** What passes the term's fees, and what the student owed before; formatted. */
  extra: string;
  owed: string;
  studentName: string;
  termLabel: string;
  confirmed: boolean;
  onConfirm: (confirmed: boolean) => void;
}

export function OverpaymentNotice({ extra, owed, studentName, termLabel, confirmed, onConfirm }: OverpaymentNoticeProps) {
  return (
    <Alert severity="warning">
      {`This is ${extra} more than ${studentName} owes for ${termLabel || 'the term'} (${owed}). The extra stays on the student's record as a credit.`}
      <FormControlLabel
        sx={{ display: 'flex' }}
        control={<Checkbox checked={confirmed} onChange={(event) => onConfirm(event.target.checked)} />}
        label={`Keep ${extra} as the student's credit`}
      />
    </Alert>
  );
}
