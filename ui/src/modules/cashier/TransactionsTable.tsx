// The register's payments: one row each, opening its details on a click or
// from the keyboard, or the invitation to record the first one.
import { Chip, Typography } from '@mui/material';
import { text } from '../../ui/format/recordText';
import { RecordTable, type RecordColumn } from '../../ui/list/RecordTable';
import { useCurrency } from '../currencies/CurrencyProvider';
import { recordAmountIn } from '../currencies/money';
import { isMoneyOut, typeLabel, type Transaction } from './cashierFigures';
import { useDateFormat } from '../dates/DateFormatProvider';

export const chipColour = (type: unknown) => (type === 'sale' ? 'success' : type === 'refund' ? 'error' : type === 'deposit' ? 'info' : type === 'withdrawal' ? 'warning' : 'default');

// A long name wraps inside its chip instead of pushing the row past a phone's edge.
const studentChip = {
  ml: 1, maxWidth: '100%', height: 'auto', minHeight: 24,
  '& .MuiChip-label': { display: 'block', whiteSpace: 'normal', overflowWrap: 'anywhere', py: 0.25 },
} as const;

function Details({ transaction }: { transaction: Transaction }) {
  const student = text(transaction.studentName);
  const number = text(transaction.studentNumber);
  return (
    <>
      {text(transaction.description) || text(transaction.reference) || '—'}
      {transaction.isSchoolPayment === true && student && <Chip size="small" sx={studentChip} label={`${student}${number ? ` · ${number}` : ''}`} />}
      {text(transaction.reference) && text(transaction.description) && <Typography variant="caption" display="block">{`Ref: ${text(transaction.reference)}`}</Typography>}
    </>
  );
}

export interface TransactionsTableProps {
  view: Transaction[];
  onOpen: (transaction: Transaction) => void;
  onCreate: () => void;
  /** The text of the payments' failed read, shown in place of the rows. */
  failed?: string | null;
}

export function TransactionsTable({ view, onOpen, onCreate, failed = null }: TransactionsTableProps) {
  const { formatDateTime } = useDateFormat();
  const { formatMoney, rates, reportingCurrency } = useCurrency();
  // Each payment at the rate it was taken at, as the figures above count it.
  const shownAmount = (transaction: Transaction) => formatMoney(Math.abs(recordAmountIn(transaction, 'amount', reportingCurrency, rates)), reportingCurrency);
  // On a phone the register keeps when, what kind, for what and how much; the
  // category and the payment type wait for a wider window or the details.
  const columns: RecordColumn<Transaction>[] = [
    { label: 'When', cell: (transaction) => formatDateTime(transaction.createdAt) },
    { label: 'Type', cell: (transaction) => <Chip size="small" color={chipColour(transaction.type)} label={typeLabel(transaction.type)} /> },
    { label: 'Category', hideBelow: 'sm', cell: (transaction) => text(transaction.accountCategory) || '—' },
    { label: 'Payment', hideBelow: 'sm', cell: (transaction) => text(transaction.paymentType) || '—' },
    { label: 'Details', cell: (transaction) => <Details transaction={transaction} /> },
    {
      label: 'Amount',
      cell: (transaction) => (
        <Typography component="span" variant="body2" fontWeight={700} color={isMoneyOut(transaction.type) ? 'error.main' : 'success.main'}>
          {`${isMoneyOut(transaction.type) ? '−' : '+'}${shownAmount(transaction)}`}
        </Typography>
      ),
    },
  ];
  return (
    <RecordTable label="Transactions"
      sx={{ mt: 2 }}
      // On a phone each payment stands as lines, so its amount stays in view beside a long name.
      stackBelow="sm"
      columns={columns}
      rows={view}
      failed={failed !== null}
      failedText={failed ?? undefined}
      rowKey={(transaction, index) => transaction._id ?? String(index)}
      onRowClick={onOpen}
      emptyText="No payments yet"
      emptyHint="Record your first transaction or adjust filters"
      emptyAction={{ label: 'Create transaction', onClick: onCreate }}
    />
  );
}
