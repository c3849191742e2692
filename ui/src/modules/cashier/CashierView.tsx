// The cashier's register: header with the clock, four figures and two
// breakdowns of the view, the filters, the table, the details drawer, the
// new payment dialog, the receipt and the CSV export.
import { Box, LinearProgress, Paper, Stack, Typography } from '@mui/material';
import { useMemo, useState } from 'react';
import type { JsonObject } from '../../api/commands.generated';
import { useAuthState } from '../auth/AuthProvider';
import { useModuleAccess } from '../access/ModuleAccess';
import { useCurrency } from '../currencies/CurrencyProvider';
import { recordAmountIn } from '../currencies/money';
import { getStudents, getStudentsWithBalances } from '../school/api';
import { readFailure, useCommand } from '../../ui/data/useCommand';
import { useCommandAction } from '../../ui/data/useCommandAction';
import { downloadCsv } from '../../ui/download/downloadCsv';
import { useFeedback } from '../../ui/feedback/FeedbackProvider';
import { getTillSettings } from '../financeSettings/api';
import { getTillTransactions, recordTransaction } from './api';
import {
  builtInCategories, builtInPaymentTypes, cashierGreetingName, csvHeaders, csvRows, enabledEntries, inView, isFeeCountingType, recordedText, type Transaction, type ViewFilter,
} from './cashierFigures';
import { CashierHeader } from './CashierHeader';
import { NewPaymentDialog } from './NewPaymentDialog';
import { tillStudents } from './tillStudents';
import { ReceiptDialog } from './ReceiptDialog';
import { TransactionDetails } from './TransactionDetails';
import { TransactionFilters } from './TransactionFilters';
import { TransactionsTable } from './TransactionsTable';
import { text, todayUtc } from '../../ui/format/recordText';

export function CashierView() {
  const { user } = useAuthState();
  const { companyId } = useModuleAccess();
  const { notify } = useFeedback();
  const { rates, reportingCurrency } = useCurrency();
  const transactions = useCommand(() => getTillTransactions(), [], { shown: 'inline' });
  const unread = readFailure(transactions);
  const till = useCommand(() => getTillSettings(), []);
  const students = useCommand(() => getStudents(undefined, 'active'), [], { shown: 'inline' });
  // Leavers and graduates are reached for what they owe or hold; the active
  // students show without waiting for every balance.
  const balances = useCommand(() => getStudentsWithBalances(), [], { shown: 'inline' });
  const [filter, setFilter] = useState<ViewFilter>({ search: '', type: 'all', categoryId: 'all', paymentTypeId: 'all', from: '', to: '' });
  const [details, setDetails] = useState<Transaction | null>(null);
  const [receipt, setReceipt] = useState<Transaction | null>(null);
  const [dialogOpen, setDialogOpen] = useState(false);

  const categories = enabledEntries(till.data?.accountCategories, builtInCategories);
  const paymentTypes = enabledEntries(till.data?.paymentTypes, builtInPaymentTypes);
  const all = (transactions.data ?? []) as Transaction[];
  const view = useMemo(() => all.filter((transaction) => inView(transaction, filter)), [all, filter]);
  const convert = (transaction: Transaction) => recordAmountIn(transaction, 'amount', reportingCurrency, rates);
  const name = cashierGreetingName(user as { firstName?: unknown; fullName?: unknown; email?: unknown } | null);
  const feeCounting = (transaction: Transaction) => {
    const type = paymentTypes.find((entry) => entry.id === transaction.paymentTypeId) ?? { id: text(transaction.paymentTypeId), name: text(transaction.paymentType) };
    return isFeeCountingType(type);
  };
  const reached = useMemo(() => tillStudents(students.data ?? [], balances.data ?? []), [students.data, balances.data]);

  const set = (patch: Partial<ViewFilter>) => setFilter((old) => ({ ...old, ...patch }));
  const today = todayUtc();

  const recording = useCommandAction(recordTransaction, { shown: 'notify', success: recordedText, failed: 'Failed to record' });
  /** A recorded payment opens its receipt; a refused one keeps the dialog open. */
  const record = async (payload: JsonObject): Promise<boolean> => {
    const answer = await recording.run(payload);
    if (answer.success) {
      setDialogOpen(false);
      setReceipt((answer.data ?? null) as Transaction | null);
    }
    return answer.success;
  };

  const exportCsv = () => {
    const file = `cashier-${today}.csv`;
    const result = downloadCsv(file, csvHeaders, csvRows(view));
    notify(result.success ? 'success' : 'error', result.success ? `Exported ${result.rowCount} payments to ${file}` : result.error);
  };

  if (transactions.loading && !transactions.data) {
    return <Stack alignItems="center" sx={{ py: 8 }}><LinearProgress sx={{ width: 200 }} /><Typography sx={{ mt: 2 }}>Opening your register…</Typography></Stack>;
  }

  return (
    <Box sx={{ mb: 4 }}>
      <CashierHeader name={name} view={view} convert={convert} failed={unread} onRefresh={() => void transactions.reload()} onCreate={() => setDialogOpen(true)} />
      <Paper variant="outlined" sx={{ p: 2, borderRadius: 4 }}>
        <TransactionFilters
          filter={filter} onChange={set} categories={categories} paymentTypes={paymentTypes} canExport={view.length > 0} onExport={exportCsv}
        />
        <TransactionsTable view={view} failed={unread} onOpen={setDetails} onCreate={() => setDialogOpen(true)} />
      </Paper>
      <TransactionDetails details={details} onClose={() => setDetails(null)} onReceipt={setReceipt} />
      <NewPaymentDialog
        open={dialogOpen}
        companyId={companyId ?? ''}
        currency={till.data?.defaultCurrency ?? ''}
        cashierName={name}
        categories={categories}
        paymentTypes={paymentTypes}
        students={reached}
        studentsFailure={readFailure(students) ?? readFailure(balances)}
        onClose={() => setDialogOpen(false)}
        onRecord={record}
      />
      {receipt && <ReceiptDialog transaction={receipt} feeCounting={feeCounting(receipt)} onClose={() => setReceipt(null)} />}
    </Box>
  );
}
