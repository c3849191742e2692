// A school-fee payment's statement, line under line so it adds up on the
// paper: the term's fee and what of it was paid earlier, the arrears of
// earlier terms, what was owed before, what this payment paid of each (a
// refund or a withdrawal: what it handed back and what is owed again) and
// the balance it left. The receipt and the till's preview print the same lines.
import { Box, Stack, Typography } from '@mui/material';

export interface PaymentFeeStatement {
  termLabel: string;
  /** The current term's charges (its class fee and invoices). */
  termFee: number;
  /** What of the term's charges was paid before this payment. */
  termPaidBefore: number;
  arrearsBefore: number;
  owedBefore: number;
  /** What this payment paid of the arrears and of the term; a refund's are negative (owed again). */
  toArrears: number;
  toTerm: number;
  /** What the payment added to the student's credit; a refund's negative: the credit it handed back. */
  toCredit: number;
  owedAfter: number;
  /** All the credit the student holds after it, where it is known (the till's preview). */
  creditAfter?: number;
  /** Money handed back (a refund or a withdrawal), named so; none for money paid in. */
  handedBack?: HandedBack;
  /** The currency the fees are kept in. */
  currency: string;
}

/** What money handed back to a student is called: its receipt's heading. */
export type HandedBack = 'Refund' | 'Withdrawal';

const shown = (value: number) => Math.abs(value) >= 0.005;

function Line({ label, value, money, bold = false }: { label: string; value: number; money: (value: number) => string; bold?: boolean }) {
  return (
    <Stack direction="row" justifyContent="space-between" spacing={1}>
      <Typography variant="body2" fontWeight={bold ? 800 : 400}>{label}</Typography>
      <Typography variant="body2" fontWeight={bold ? 800 : 400}>{money(value)}</Typography>
    </Stack>
  );
}

/** `money` formats an amount in the currency it is given. */
export function FeeStatementLines({ statement, money }: { statement: PaymentFeeStatement; money: (value: number, currency: string) => string }) {
  const inFees = (value: number) => money(value, statement.currency);
  const term = statement.termLabel || 'this term';
  const payment = statement.toArrears + statement.toTerm + statement.toCredit;
  const lines: [string, number][] = [];
  if (statement.termFee > 0) lines.push([`${term} fee`, statement.termFee]);
  if (shown(statement.termPaidBefore)) lines.push(['Paid earlier this term', statement.termPaidBefore]);
  if (shown(statement.arrearsBefore) || shown(statement.toArrears)) lines.push(['Arrears of earlier terms', statement.arrearsBefore]);
  const handedBack = statement.handedBack;
  lines.push([handedBack ? `Owed before this ${handedBack.toLowerCase()}` : 'Owed before this payment', statement.owedBefore]);
  if (handedBack) {
    lines.push([handedBack, -payment]);
    if (shown(statement.toCredit)) lines.push(['Handed back from credit', -statement.toCredit]);
    if (shown(statement.toArrears + statement.toTerm)) lines.push(['Owed again', -(statement.toArrears + statement.toTerm)]);
  } else {
    lines.push(['This payment', payment]);
    if (shown(statement.toArrears)) lines.push(['Paid of the arrears', statement.toArrears]);
    if (shown(statement.toTerm)) lines.push([`Paid of ${term}`, statement.toTerm]);
    if (shown(statement.toCredit)) lines.push(['Kept as credit', statement.toCredit]);
  }
  return (
    <Box sx={{ mt: 1 }} data-testid="fee-statement">
      <Typography variant="body2" fontWeight={700}>{`Fee statement — ${term}`}</Typography>
      {lines.map(([label, value]) => <Line key={label} label={label} value={value} money={inFees} />)}
      <Line label="Balance" value={statement.owedAfter} money={inFees} bold />
      {statement.creditAfter !== undefined && shown(statement.creditAfter) && <Line label="Credit held after it" value={statement.creditAfter} money={inFees} />}
    </Box>
  );
}
