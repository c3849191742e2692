// The cashier's register: header with the clock, four figures and two
// breakdowns of the view, the filters, the table, the details drawer, the
// new payment dialog, the receipt and the CSV export.
import { Box, Button, Chip, Drawer, LinearProgress, MenuItem, Paper, Stack, Table, TableBody, TableCell, TableContainer, TableHead, TableRow, TextField, Typography } from '@mui/material';
import { useEffect, useMemo, useState } from 'react';
import type { JsonObject } from '../../api/commands.generated';
import { useAuthState } from '../auth/AuthProvider';
import { useModuleAccess } from '../access/ModuleAccess';
import { useCurrency } from '../currencies/CurrencyProvider';
import { getStudents } from '../school/api';
import { useCommand } from '../../ui/data/useCommand';
import { useDataChanges } from '../../ui/data/DataChanges';
import { downloadCsv } from '../../ui/download/downloadCsv';
import { useFeedback } from '../../ui/feedback/FeedbackProvider';
import { getTillSettings, getTillTransactions, recordTransaction } from './api';
import {
  amountOf, breakdown, builtInCategories, builtInPaymentTypes, cashierGreetingName, csvHeaders, csvRows, enabledEntries, inView, isFeeCountingType,
  isMoneyOut, tillFigures, typeLabel, type Transaction, type ViewFilter,
} from './cashierFigures';
import { NewPaymentDialog, type Student } from './NewPaymentDialog';
import { ReceiptDialog } from './ReceiptDialog';
import { errorText } from '../../api/invokeCommand';

// On a phone the register keeps when, what kind, for what and how much; the
// category and the payment type wait for a wider window or the details.
const columns = [['When', false], ['Type', false], ['Category', true], ['Payment', true], ['Details', false], ['Amount', false]] as const;
const wideOnlyCell = { display: { xs: 'none', sm: 'table-cell' } };

const typeChips = [['all', 'All'], ['sale', 'Sales'], ['deposit', 'Deposits'], ['refund', 'Refunds'], ['withdrawal', 'Withdrawals']] as const;
const chipColour = (type: unknown) => (type === 'sale' ? 'success' : type === 'refund' ? 'error' : type === 'deposit' ? 'info' : type === 'withdrawal' ? 'warning' : 'default');
const text = (value: unknown) => (typeof value === 'string' ? value : '');
const whenText = (value: unknown) => {
  const date = new Date(text(value));
  return Number.isNaN(date.getTime()) ? '—' : date.toLocaleString('en-US', { month: 'short', day: 'numeric', hour: '2-digit', minute: '2-digit' });
};

function useClock() {
  const [now, setNow] = useState(() => new Date());
  useEffect(() => {
    const timer = setInterval(() => setNow(new Date()), 1000);
    return () => clearInterval(timer);
  }, []);
  return now;
}

export function CashierView() {
  const { user } = useAuthState();
  const { companyId } = useModuleAccess();
  const { notify } = useFeedback();
  const { reportChange } = useDataChanges();
  const { convertForDisplay, formatConverted, formatMoney, reportingCurrency } = useCurrency();
  const now = useClock();
  const transactions = useCommand(() => getTillTransactions(), []);
  const till = useCommand(() => getTillSettings(), []);
  const students = useCommand(() => getStudents(undefined, 'active'), []);
  const [filter, setFilter] = useState<ViewFilter>({ search: '', type: 'all', categoryId: 'all', paymentTypeId: 'all', from: '', to: '' });
  const [showFilters, setShowFilters] = useState(true);
  const [details, setDetails] = useState<Transaction | null>(null);
  const [receipt, setReceipt] = useState<Transaction | null>(null);
  const [dialogOpen, setDialogOpen] = useState(false);

  const categories = enabledEntries(till.data?.accountCategories, builtInCategories);
  const paymentTypes = enabledEntries(till.data?.paymentTypes, builtInPaymentTypes);
  const all = (transactions.data ?? []) as Transaction[];
  const view = useMemo(() => all.filter((transaction) => inView(transaction, filter)), [all, filter]);
  const convert = (amount: number, from?: string) => convertForDisplay(amount, from ?? 'USD', reportingCurrency);
  const figures = tillFigures(view, convert);
  const name = cashierGreetingName(user as { firstName?: unknown; fullName?: unknown; email?: unknown } | null);
  const feeCounting = (transaction: Transaction) => {
    const type = paymentTypes.find((entry) => entry.id === transaction.paymentTypeId) ?? { id: text(transaction.paymentTypeId), name: text(transaction.paymentType) };
    return isFeeCountingType(type);
  };
  const activeStudents = ((students.data ?? []) as Student[]).filter((student) => student.status === 'active');

  const set = (patch: Partial<ViewFilter>) => setFilter((old) => ({ ...old, ...patch }));
  const today = new Date().toISOString().slice(0, 10);

  const record = async (payload: JsonObject): Promise<boolean> => {
    try {
      const answer = await recordTransaction(payload);
      if (!answer.success) {
        notify('error', answer.error || 'Failed to record');
        return false;
      }
      notify('success', 'Payment recorded successfully');
      setDialogOpen(false);
      setReceipt((answer.data ?? null) as Transaction | null);
      reportChange();
      return true;
    } catch (reason) {
      notify('error', errorText(reason, 'Failed to record transaction'));
      return false;
    }
  };

  const exportCsv = () => {
    const file = `cashier-${today}.csv`;
    const result = downloadCsv(file, csvHeaders, csvRows(view));
    notify(result.success ? 'success' : 'error', result.success ? `Exported ${result.rowCount} payments to ${file}` : result.error);
  };

  if (transactions.loading && !transactions.data) {
    return <Stack alignItems="center" sx={{ py: 8 }}><LinearProgress sx={{ width: 200 }} /><Typography sx={{ mt: 2 }}>Opening your register…</Typography></Stack>;
  }

  const money = (value: number) => formatMoney(value, reportingCurrency);
  return (
    <Box sx={{ mb: 4 }}>
      <Paper variant="outlined" sx={{ p: 3, borderRadius: 4, mb: 2 }}>
        <Stack direction={{ xs: 'column', md: 'row' }} justifyContent="space-between" spacing={2}>
          <Box>
            <Typography variant="h5" fontWeight={800}>Cashier register</Typography>
            <Typography color="text.secondary">{`Hello, ${name} · ${now.toLocaleTimeString()} · ${view.length} payments in view`}</Typography>
          </Box>
          <Stack direction="row" spacing={1}>
            <Button variant="outlined" title="Refresh" onClick={() => void transactions.reload()}>Refresh</Button>
            <Button variant="contained" onClick={() => setDialogOpen(true)}>Create transaction</Button>
          </Stack>
        </Stack>
        <Stack direction={{ xs: 'column', sm: 'row' }} spacing={2} sx={{ mt: 2 }}>
          {[
            ['Net collected', money(figures.net), 'After refunds'],
            ['Money in', money(figures.moneyIn), 'Sales & deposits'],
            ['Money out', money(figures.moneyOut), 'Refunds'],
            ['Transactions', String(figures.count), figures.count > 0 ? `Avg ${money(figures.average)}` : 'None yet'],
          ].map(([label, value, sub]) => (
            <Paper key={label} variant="outlined" sx={{ p: 1.5, flex: 1, borderRadius: 3 }}>
              <Typography variant="caption" color="text.secondary">{label}</Typography>
              <Typography variant="h6" fontWeight={800}>{value}</Typography>
              <Typography variant="caption">{sub}</Typography>
            </Paper>
          ))}
        </Stack>
        <Stack direction={{ xs: 'column', md: 'row' }} spacing={2} sx={{ mt: 2 }}>
          {([['By category', 'accountCategory'], ['By payment type', 'paymentType']] as const).map(([title, key]) => {
            const entries = breakdown(view, key, convert);
            if (entries.length === 0) return null;
            const largest = Math.max(1, ...entries.map((entry) => Math.abs(entry.value)));
            return (
              <Paper key={key} variant="outlined" sx={{ p: 1.5, flex: 1, borderRadius: 3 }}>
                <Typography variant="subtitle2">{title}</Typography>
                {entries.map((entry) => (
                  <Box key={entry.name} sx={{ mt: 0.5 }}>
                    <Stack direction="row" justifyContent="space-between">
                      <Typography variant="body2">{entry.name}</Typography>
                      <Typography variant="body2" color={entry.value < 0 ? 'error' : undefined}>{formatMoney(Math.round(entry.value), reportingCurrency)}</Typography>
                    </Stack>
                    <LinearProgress aria-label={`${title}: ${entry.name}`} variant="determinate" value={(Math.abs(entry.value) / largest) * 100} />
                  </Box>
                ))}
              </Paper>
            );
          })}
        </Stack>
      </Paper>
      <Paper variant="outlined" sx={{ p: 2, borderRadius: 4 }}>
        <Stack direction={{ xs: 'column', md: 'row' }} spacing={1} alignItems={{ md: 'center' }}>
          <TextField size="small" placeholder="Search reference, type, description…" value={filter.search} onChange={(event) => set({ search: event.target.value })} sx={{ minWidth: 280 }} />
          <Stack direction="row" gap={0.5} flexWrap="wrap">
            {typeChips.map(([value, label]) => <Chip key={value} label={label} color={filter.type === value ? 'primary' : 'default'} onClick={() => set({ type: value })} />)}
          </Stack>
          <Button size="small" onClick={() => setShowFilters((shown) => !shown)}>Toggle filters</Button>
          <Button size="small" variant="outlined" disabled={view.length === 0} onClick={exportCsv}>Export CSV</Button>
        </Stack>
        {showFilters && (
          <Stack direction={{ xs: 'column', md: 'row' }} spacing={1} sx={{ mt: 1.5 }} alignItems={{ md: 'center' }}>
            <TextField size="small" type="date" label="From" value={filter.from} onChange={(event) => set({ from: event.target.value })} slotProps={{ inputLabel: { shrink: true } }} />
            <TextField size="small" type="date" label="To" value={filter.to} onChange={(event) => set({ to: event.target.value })} slotProps={{ inputLabel: { shrink: true } }} />
            <Chip label="Today" onClick={() => set({ from: today, to: today })} />
            <Chip label="7 days" onClick={() => set({ from: new Date(Date.now() - 7 * 86_400_000).toISOString().slice(0, 10), to: today })} />
            <Chip label="This month" onClick={() => set({ from: `${today.slice(0, 8)}01`, to: today })} />
            <Chip label="All" onClick={() => set({ from: '', to: '' })} />
            <TextField size="small" select label="Category" value={filter.categoryId} onChange={(event) => set({ categoryId: event.target.value })} sx={{ minWidth: 140 }}>
              <MenuItem value="all">All</MenuItem>
              {categories.map((entry) => <MenuItem key={entry.id} value={entry.id}>{entry.name}</MenuItem>)}
            </TextField>
            <TextField size="small" select label="Payment type" value={filter.paymentTypeId} onChange={(event) => set({ paymentTypeId: event.target.value })} sx={{ minWidth: 160 }}>
              <MenuItem value="all">All</MenuItem>
              {paymentTypes.map((entry) => <MenuItem key={entry.id} value={entry.id}>{entry.name}</MenuItem>)}
            </TextField>
          </Stack>
        )}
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
                onClick={() => setDetails(transaction)}
                onKeyDown={(event) => {
                  // A past payment opens from the keyboard as it does with a click.
                  if (event.key !== 'Enter' && event.key !== ' ') return;
                  event.preventDefault();
                  setDetails(transaction);
                }}
              >
                <TableCell>{whenText(transaction.createdAt)}</TableCell>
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
                  <Button variant="contained" onClick={() => setDialogOpen(true)}>Create transaction</Button>
                </Stack>
              </TableCell></TableRow>
            )}
          </TableBody>
        </Table>
        </TableContainer>
      </Paper>
      <Drawer anchor="right" open={details !== null} onClose={() => setDetails(null)}>
        {details && (
          <Box sx={{ width: 340, p: 3 }}>
            <Typography variant="h6">Payment details <Chip size="small" color={chipColour(details.type)} label={typeLabel(details.type)} /></Typography>
            <Typography variant="h4" fontWeight={800} color={isMoneyOut(details.type) ? 'error.main' : 'success.main'}>
              {`${isMoneyOut(details.type) ? '−' : '+'}${formatMoney(Math.abs(amountOf(details)), text(details.currency) || 'USD')}`}
            </Typography>
            {[
              ['Date', new Date(text(details.createdAt)).toLocaleString('en-US', { weekday: 'short', month: 'short', day: 'numeric', year: 'numeric', hour: '2-digit', minute: '2-digit' })],
              ['Category', text(details.accountCategory) || '—'],
              ['Payment type', text(details.paymentType) || '—'],
              ['Reference', text(details.reference) || '—'],
              ['Description', text(details.description) || '—'],
              ...(details.isSchoolPayment === true ? [['Student', text(details.studentName) ? `${text(details.studentName)}${text(details.studentNumber) ? ` (${text(details.studentNumber)})` : ''}` : '—']] : []),
              ...(text(details.className) ? [['Class', text(details.className)]] : []),
              ...(text(details.schoolTermLabel) ? [['Term', text(details.schoolTermLabel)]] : []),
              ...(typeof details.termFeesTotal === 'number' && details.termFeesTotal > 0
                ? [['Term fees', formatMoney(details.termFeesTotal, text(details.currency) || 'USD')], ['Paid this term', formatMoney(Number(details.termFeesPaid ?? 0), text(details.currency) || 'USD')], ['Remaining', formatMoney(Number(details.termFeesRemaining ?? 0), text(details.currency) || 'USD')]]
                : []),
              ...(text(details.paymentMethod) ? [['Method', text(details.paymentMethod)]] : []),
            ].map(([label, value]) => (
              <Stack key={label} direction="row" justifyContent="space-between" sx={{ py: 0.5 }}>
                <Typography variant="body2" color="text.secondary">{label}</Typography>
                <Typography variant="body2">{value}</Typography>
              </Stack>
            ))}
            <Button variant="contained" sx={{ mt: 2 }} onClick={() => setReceipt(details)}>View receipt</Button>
          </Box>
        )}
      </Drawer>
      <NewPaymentDialog
        open={dialogOpen}
        companyId={companyId ?? ''}
        currency={till.data?.defaultCurrency ?? ''}
        cashierName={name}
        categories={categories}
        paymentTypes={paymentTypes}
        students={activeStudents}
        onClose={() => setDialogOpen(false)}
        onRecord={record}
      />
      <ReceiptDialog transaction={receipt} feeCounting={receipt ? feeCounting(receipt) : false} onClose={() => setReceipt(null)} />
    </Box>
  );
}
