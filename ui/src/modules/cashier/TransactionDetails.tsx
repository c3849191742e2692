// The details drawer of one payment, with its receipt button.
import { Box, Button, Chip, Drawer, Stack, Typography } from '@mui/material';
import { text } from '../../ui/format/recordText';
import { finiteOr0 } from '../../ui/format/numbers';
import { useCurrency } from '../currencies/CurrencyProvider';
import { useDateFormat } from '../dates/DateFormatProvider';
import { moneyValue } from '../../ui/format/money';
import { feeCurrencyOf, isMoneyOut, typeLabel, type Transaction } from './cashierFigures';
import { chipColour } from './TransactionsTable';

export interface TransactionDetailsProps {
  details: Transaction | null;
  onClose: () => void;
  onReceipt: (transaction: Transaction) => void;
}

export function TransactionDetails({ details, onClose, onReceipt }: TransactionDetailsProps) {
  const { formatMoney } = useCurrency();
  const { formatDateTime } = useDateFormat();
  // The term figures and the credit are kept in the school's currency, whatever the payment's.
  const feeMoney = (value: unknown) => formatMoney(moneyValue(value), details ? feeCurrencyOf(details) : undefined);
  const credit = moneyValue(details?.feeCredit);
  return (
    <Drawer anchor="right" open={details !== null} onClose={onClose}>
      {details && (
        <Box sx={{ width: 340, p: 3 }}>
          <Typography variant="h6">Payment details <Chip size="small" color={chipColour(details.type)} label={typeLabel(details.type)} /></Typography>
          <Typography variant="h4" fontWeight={800} color={isMoneyOut(details.type) ? 'error.main' : 'success.main'}>
            {`${isMoneyOut(details.type) ? '−' : '+'}${formatMoney(Math.abs(finiteOr0(details.amount)), text(details.currency) || 'USD')}`}
          </Typography>
          {[
            ['Date', formatDateTime(details.createdAt)],
            ['Category', text(details.accountCategory) || '—'],
            ['Payment type', text(details.paymentType) || '—'],
            ['Reference', text(details.reference) || '—'],
            ['Description', text(details.description) || '—'],
            ...(details.isSchoolPayment === true ? [['Student', text(details.studentName) ? `${text(details.studentName)}${text(details.studentNumber) ? ` (${text(details.studentNumber)})` : ''}` : '—']] : []),
            ...(text(details.className) ? [['Class', text(details.className)]] : []),
            ...(text(details.schoolTermLabel) ? [['Term', text(details.schoolTermLabel)]] : []),
            ...(typeof details.termFeesTotal === 'number' && details.termFeesTotal > 0
              ? [['Term fees', feeMoney(details.termFeesTotal)], ['Paid this term', feeMoney(details.termFeesPaid)]]
              : []),
            // What the student owed before the payment and, of what it left, the earlier terms' share.
            ...(typeof details.feeOwedBefore === 'number' ? [['Owed before', feeMoney(details.feeOwedBefore)]] : []),
            ...((typeof details.termFeesTotal === 'number' && details.termFeesTotal > 0) || typeof details.feeOwedBefore === 'number'
              ? [['Remaining', feeMoney(details.termFeesRemaining)]]
              : []),
            ...(typeof details.termArrears === 'number' && details.termArrears > 0.005 ? [['Of it arrears', feeMoney(details.termArrears)]] : []),
            ...(credit > 0.005 ? [['Kept as credit', feeMoney(credit)]] : credit < -0.005 ? [['Credit handed back', feeMoney(-credit)]] : []),
            ...(text(details.paymentMethod) ? [['Method', text(details.paymentMethod)]] : []),
          ].map(([label, value]) => (
            <Stack key={label} direction="row" justifyContent="space-between" sx={{ py: 0.5 }}>
              <Typography variant="body2" color="text.secondary">{label}</Typography>
              <Typography variant="body2">{value}</Typography>
            </Stack>
          ))}
          <Button variant="contained" sx={{ mt: 2 }} onClick={() => onReceipt(details)}>View receipt</Button>
        </Box>
      )}
    </Drawer>
  );
}
