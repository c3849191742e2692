// The receipt of a transaction in the organisation's design; amounts in the
// transaction's own currency. Print opens the window's print dialog. Mounted
// only while a receipt is shown, so each opening reads its own figures.
// Not the form frame: it saves nothing, and its paper (the print root) is the
// dialog itself.
import { Box, Dialog, DialogContent, DialogTitle, Typography } from '@mui/material';
import { readFailed, useCommand } from '../../ui/data/useCommand';
import { FormFailure } from '../../ui/feedback/FormFailure';
import { useCurrency } from '../currencies/CurrencyProvider';
import { loadReceiptDesign } from '../receipt/api';
import { defaultReceiptDesign } from '../receipt/receiptDesign';
import { ReceiptPrintStyles, receiptPrintRoot } from '../receipt/ReceiptPrintStyles';
import { ReceiptView } from '../receipt/ReceiptView';
import { getReceiptFeeInfo } from '../school/api';
import { feeCurrencyOf, receiptOf, receiptTermFigures, schoolAmountOf, type Transaction } from './cashierFigures';
import { storedStatement } from './feeStatement';

/** The student whose term figures the receipt reads, when the transaction does not carry them. */
function studentToAsk(transaction: Transaction, feeCounting: boolean): string | null {
  const total = typeof transaction.termFeesTotal === 'number' ? transaction.termFeesTotal : 0;
  const asks = transaction.isSchoolPayment === true && typeof transaction.studentId === 'string' && feeCounting && !(total > 0);
  return asks ? (transaction.studentId as string) : null;
}

export function ReceiptDialog({ transaction, feeCounting, onClose }: { transaction: Transaction; feeCounting: boolean; onClose: () => void }) {
  const { formatMoney } = useCurrency();
  // The figures' read failing leaves those the transaction carries. The
  // design's is said, and the receipt is not printed under the default design.
  const designRead = useCommand(loadReceiptDesign, [], { shown: 'inline' });
  const design = designRead.data ?? defaultReceiptDesign;
  const designUnread = readFailed(designRead);
  // A payment stored with the figures before it prints what it paid of each;
  // an older one the term's figures, read now when it carries none.
  const statement = feeCounting && transaction.isSchoolPayment === true ? storedStatement(transaction, feeCurrencyOf(transaction)) : null;
  const studentId = statement ? null : studentToAsk(transaction, feeCounting);
  const feeInfo = useCommand(studentId ? () => getReceiptFeeInfo(studentId) : null, [studentId], { shown: 'inline' }).data;
  const termFigures = statement ? null : receiptTermFigures(feeInfo ? { ...transaction, ...feeInfo, isSchoolPayment: true } : transaction, feeCounting);
  const receipt = receiptOf(transaction, termFigures);
  if (statement) receipt.paymentStatement = statement;
  const inSchoolCurrency = schoolAmountOf(transaction);
  if (inSchoolCurrency && (receipt.paidAmount !== undefined || receipt.handedBack)) receipt.paidEquivalent = formatMoney(inSchoolCurrency.amount, inSchoolCurrency.currency);
  return (
    <Dialog open onClose={onClose} maxWidth="xs" fullWidth className={receiptPrintRoot}>
      <ReceiptPrintStyles />
      <DialogTitle>
        Transaction receipt
        <Typography variant="body2" color="text.secondary">Print or close when finished</Typography>
      </DialogTitle>
      <DialogContent>
        <FormFailure text={designUnread ? designRead.error : null} sx={{ mb: 2 }} />
        <Box className="printable-receipt">
          <ReceiptView design={design} receipt={receipt} money={(value, currency) => formatMoney(value, currency ?? receipt.currency)}
            onPrint={designUnread ? undefined : () => window.print()} onClose={onClose} />
        </Box>
      </DialogContent>
    </Dialog>
  );
}
