// The student's balance in the till, in the school's currency: as it stands
// (the term's fee and what of it is paid, the arrears of earlier terms, the
// credit held and all that is owed), and once an amount is typed, the lines
// of what that payment pays of each and the balance it leaves, as its
// receipt prints them. An active student charged nothing and owing nothing
// is asked for a class with a fee; a leaver or graduate never is.
import { Box, LinearProgress, Typography } from '@mui/material';
import type { Row } from '../../api/answers';
import { moneyValue } from '../../ui/format/money';
import { text } from '../../ui/format/recordText';
import { FeeStatementLines, type PaymentFeeStatement } from '../receipt/FeeStatementLines';
import { FEE_TOLERANCE } from '../fees/feeTolerance';

export interface TermBalancePreviewProps {
  /** The balance before the payment being typed. */
  balance: Row;
  /** What the typed payment does to it; none before an amount is typed. */
  statement: PaymentFeeStatement | null;
  /** Whether the student is active (only an active student is asked for a class fee). */
  active: boolean;
  /** Money in the school's currency as text. */
  money: (amount: number) => string;
}

export function TermBalancePreview({ balance, statement, active, money }: TermBalancePreviewProps) {
  const owed = moneyValue(balance.remainingBalance);
  const arrears = moneyValue(balance.arrears);
  const credit = moneyValue(balance.credit);
  const charged = balance.hasClassFees === true;
  const creditLine = credit > FEE_TOLERANCE && <Typography variant="body2">{`Credit held ${money(credit)}`}</Typography>;
  if (statement) return <FeeStatementLines statement={statement} money={(value) => money(value)} />;
  if (!charged && owed <= FEE_TOLERANCE && credit <= FEE_TOLERANCE && active) {
    return <Typography variant="body2" sx={{ mt: 1 }}>Assign this student to a class with fees per term in School → Classes.</Typography>;
  }
  const percent = typeof balance.percentPaid === 'number' ? balance.percentPaid : 0;
  return (
    <Box sx={{ mt: 1 }}>
      <Typography variant="body2">{charged ? `${text(balance.termLabel)} · ${percent}% paid` : `${text(balance.termLabel)} · no fee this term`}</Typography>
      {charged && (
        <>
          <LinearProgress aria-label="Share of the term fees paid" variant="determinate" value={Math.min(100, percent)} color={owed <= 0 ? 'success' : 'primary'} />
          <Typography variant="body2">{`Term fees ${money(moneyValue(balance.feesPerTerm))} · paid ${money(moneyValue(balance.paidThisTerm))}`}</Typography>
        </>
      )}
      {arrears > FEE_TOLERANCE && <Typography variant="body2">{`Arrears of earlier terms ${money(arrears)}`}</Typography>}
      {creditLine}
      <Typography variant="body2" color={owed > FEE_TOLERANCE ? 'error' : 'success.main'}>{owed > FEE_TOLERANCE ? `${money(owed)} owed in all` : 'Fully paid'}</Typography>
    </Box>
  );
}
