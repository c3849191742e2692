// The register's payments: one row each, opening its details on a click, or
// the invitation to record the first one.
import { Button, Chip, Stack, Table, TableBody, TableCell, TableContainer, TableHead, TableRow, Typography } from '@mui/material';
import { text } from '../../ui/format/recordText';
import { useCurrency } from '../currencies/CurrencyProvider';
import { useDateFormat } from '../dates/DateFormatProvider';
import { amountOf, isMoneyOut, typeLabel, type Transaction } from './cashierFigures';

export const chipColour = (type: unknown) => (type === 'sale' ? 'success' : type === 'refund' ? 'error' : type === 'deposit' ? 'info' : type === 'withdrawal' ? 'warning' : 'default');

// On a phone the register keeps when, what kind, for what and how much; the
// category and the payment type wait for a wider window or the details.
const columns = [['When', false], ['Type', false], ['Category', true], ['Payment', true], ['Details', false], ['Amount', false]] as const;
const wideOnlyCell = { display: { xs: 'none', sm: 'table-cell' } };

export interface TransactionsTableProps {
  view: Transaction[];
  onOpen: (transaction: Transaction) => void;
  onCreate: () => void;
}

export function TransactionsTable({ view, onOpen, onCreate }: TransactionsTableProps) {
  const { formatConverted } = useCurrency();
  const { formatDateTime } = useDateFormat();
  return (
    <TableContainer sx={{ mt: 2, overflowX: 'auto' }}>
      <Table size="small">
        <TableHead><TableRow>{columns.map(([label, wideOnly]) => <TableCell key={label} sx={wideOnly ? wideOnlyCell : undefined}>{label}</TableCell>)}</TableRow></TableHead>
        <TableBody>
          {view.map((transaction, index) => (
            <TableRow
              key={transaction._id ?? index}
              hover
              tabIndex={0}
              sx={{ cursor: 'pointer' }}
              onClick={() => onOpen(transaction)}
              onKeyDown={(event) => {
                // A past payment opens from the keyboard as it does with a click.
                if (event.key !== 'Enter' && event.key !== ' ') return;
                event.preventDefault();
                onOpen(transaction);
              }}
            >
              <TableCell>{formatDateTime(transaction.createdAt)}</TableCell>
              <TableCell><Chip size="small" color={chipColour(transaction.type)} label={typeLabel(transaction.type)} /></TableCell>
              <TableCell sx={wideOnlyCell}>{text(transaction.accountCategory) || '—'}</TableCell>
              <TableCell sx={wideOnlyCell}>{text(transaction.paymentType) || '—'}</TableCell>
              <TableCell>
                {text(transaction.description) || text(transaction.reference) || '—'}
                {transaction.isSchoolPayment === true && text(transaction.studentName) && (
                  <Chip size="small" sx={{ ml: 1 }} label={`${text(transaction.studentName)}${text(transaction.studentNumber) ? ` · ${text(transaction.studentNumber)}` : ''}`} />
                )}
                {text(transaction.reference) && text(transaction.description) && <Typography variant="caption" display="block">{`Ref: ${text(transaction.reference)}`}</Typography>}
              </TableCell>
              <TableCell sx={{ color: isMoneyOut(transaction.type) ? 'error.main' : 'success.main', fontWeight: 700 }}>
                {`${isMoneyOut(transaction.type) ? '−' : '+'}${formatConverted(Math.abs(amountOf(transaction)), text(transaction.currency) || 'USD')}`}
              </TableCell>
            </TableRow>
          ))}
          {view.length === 0 && (
            <TableRow><TableCell colSpan={6}>
              <Stack alignItems="center" spacing={1} sx={{ py: 3 }}>
                <Typography fontWeight={700}>No payments yet</Typography>
                <Typography color="text.secondary">Record your first transaction or adjust filters</Typography>
                <Button variant="contained" onClick={onCreate}>Create transaction</Button>
              </Stack>
            </TableCell></TableRow>
          )}
        </TableBody>
      </Table>
    </TableContainer>
  );
}
