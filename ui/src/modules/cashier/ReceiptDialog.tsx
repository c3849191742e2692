// The receipt of a transaction in the organisation's design; amounts in the
// transaction's own currency. Print opens the window's print dialog.
import { Box, Dialog, DialogContent, DialogTitle, Typography } from '@mui/material';
import { useEffect, useState } from 'react';
import { useCurrency } from '../currencies/CurrencyProvider';
import { getReceiptDesign, type ReceiptDesign } from '../receipt/api';
import { defaultReceiptDesign } from '../receipt/receiptDesign';
import { ReceiptPrintStyles, receiptPrintRoot } from '../receipt/ReceiptPrintStyles';
import { ReceiptView } from '../receipt/ReceiptView';
import { getReceiptFeeInfo } from '../school/api';
import { receiptOf, receiptTermFigures, schoolAmountOf, type TermFigures, type Transaction } from './cashierFigures';

export function ReceiptDialog({ transaction, feeCounting, onClose }: { transaction: Transaction | null; feeCounting: boolean; onClose: () => void }) {
  const { formatMoney } = useCurrency();
  const [design, setDesign] = useState<ReceiptDesign>(defaultReceiptDesign);
  const [fetched, setFetched] = useState<TermFigures | null>(null);

  useEffect(() => {
    if (!transaction) return;
    let live = true;
    void getReceiptDesign().then((loaded) => live && loaded && setDesign(loaded));
    setFetched(null);
    const total = typeof transaction.termFeesTotal === 'number' ? transaction.termFeesTotal : 0;
    if (transaction.isSchoolPayment === true && typeof transaction.studentId === 'string' && feeCounting && !(total > 0)) {
      void getReceiptFeeInfo(transaction.studentId).then((answer) => {
        if (live && answer.success && answer.data) setFetched(receiptTermFigures({ ...transaction, ...answer.data, isSchoolPayment: true }, feeCounting));
      });
    }
    return () => {
      live = false;
    };
  }, [transaction, feeCounting]);

  if (!transaction) return null;
  const receipt = receiptOf(transaction, fetched ?? receiptTermFigures(transaction, feeCounting));
  const inSchoolCurrency = schoolAmountOf(transaction);
  if (inSchoolCurrency && receipt.paidAmount !== undefined) receipt.paidEquivalent = formatMoney(inSchoolCurrency.amount, inSchoolCurrency.currency);
  return (
    <Dialog open onClose={onClose} maxWidth="xs" fullWidth className={receiptPrintRoot}>
      <ReceiptPrintStyles />
      <DialogTitle>
        Transaction receipt
        <Typography variant="body2" color="text.secondary">Print or close when finished</Typography>
      </DialogTitle>
      <DialogContent>
        <Box className="printable-receipt">
          <ReceiptView design={design} receipt={receipt} money={(value, currency) => formatMoney(value, currency ?? receipt.currency)} onPrint={() => window.print()} onClose={onClose} />
        </Box>
      </DialogContent>
    </Dialog>
  );
}
