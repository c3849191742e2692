// The student's term balance as the payment being typed leaves it, in the
// school's currency: the share paid, the term's fees and what remains, or the
// word that the student's class has no fee set.
import { Box, LinearProgress, Typography } from '@mui/material';
import type { Row } from '../../api/answers';
import { moneyValue } from '../../ui/format/money';
import { text } from '../../ui/format/recordText';

export interface TermBalancePreviewProps {
  balance: Row;
  /** Money in the school's currency as text. */
  money: (amount: number) => string;
}

export function TermBalancePreview({ balance, money }: TermBalancePreviewProps) {
  if (!balance.hasClassFees) {
    return <Typography variant="body2" sx={{ mt: 1 }}>Assign this student to a class with fees per term in School → Classes.</Typography>;
  }
  const percent = typeof balance.percentPaid === 'number' ? balance.percentPaid : 0;
  const remaining = typeof balance.remainingBalance === 'number' ? balance.remainingBalance : 0;
  return (
    <Box sx={{ mt: 1 }}>
      <Typography variant="body2">{`${text(balance.termLabel)} · ${percent}% paid`}</Typography>
      <LinearProgress aria-label="Share of the term fees paid" variant="determinate" value={Math.min(100, percent)} color={remaining <= 0 ? 'success' : 'primary'} />
      <Typography variant="body2">{`Term fees ${money(moneyValue(balance.feesPerTerm))}`}</Typography>
      <Typography variant="body2" color={remaining > 0 ? 'error' : 'success.main'}>{remaining > 0 ? `${money(remaining)} remaining` : 'Fully paid'}</Typography>
    </Box>
  );
}
