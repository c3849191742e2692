// A printed receipt as the design says: the cash office prints with it and
// the receipt editor previews with it. Flags this view has no place for are
// kept in the design but draw nothing here.
import { Box, Button, Divider, Stack, Typography } from '@mui/material';
import { formatUsd } from '../../ui/format/money';
import { useDateFormat } from '../dates/DateFormatProvider';
import type { ReceiptDesign } from './api';
import { FeeStatementLines, type HandedBack, type PaymentFeeStatement } from './FeeStatementLines';

export interface ReceiptLine {
  name: string;
  quantity: number;
  total: number;
}

export interface ReceiptContent {
  receiptId: string;
  date: Date;
  cashierName?: string;
  lines: readonly ReceiptLine[];
  subtotal: number;
  tax: number;
  total: number;
  paymentMethod: string;
  paidAmount?: number;
  /** The paid amount in the school's currency, formatted, when the payment was in another one. */
  paidEquivalent?: string;
  change?: number;
  /** Whom a school payment is for: the student's name, number and class. */
  student?: string;
  /** Money handed back (a refund or a withdrawal): the receipt is headed so. */
  handedBack?: HandedBack;
  /** What a school payment paid of the term's fee and the arrears, and the balance it left. */
  paymentStatement?: PaymentFeeStatement;
  /** The term fee statement of an older school payment stored without the figures before it. */
  feeStatement?: FeeStatement;
  /** What a school payment left as the student's credit (negative: the credit a refund handed back). */
  credit?: { amount: number; currency: string };
}

export interface FeeStatement {
  termLabel: string;
  paid: number;
  total: number;
  remaining: number;
  percent: number;
  /** The currency the term's fees are kept in. */
  currency: string;
}

const brandingText = (design: ReceiptDesign, key: string) => {
  const value = design.branding[key];
  return typeof value === 'string' ? value : '';
};

/** Formats an amount, in the receipt's currency unless another is named. */
type Money = (value: number, currency?: string) => string;

function Amount({ label, value, money, bold = false }: { label: string; value: number; money: Money; bold?: boolean }) {
  return (
    <Stack direction="row" justifyContent="space-between">
      <Typography variant="body2" fontWeight={bold ? 800 : 400}>{label}</Typography>
      <Typography variant="body2" fontWeight={bold ? 800 : 400}>{money(value)}</Typography>
    </Stack>
  );
}

/** `money` formats each amount; US dollars unless the receipt is kept in another currency. */
export function ReceiptView({ design, receipt, money = formatUsd, onPrint, onClose }: { design: ReceiptDesign; receipt: ReceiptContent; money?: Money; onPrint?: () => void; onClose?: () => void }) {
  const show = design.settings;
  const tagline = brandingText(design, 'tagline');
  const phone = brandingText(design, 'phone');
  const email = brandingText(design, 'email');
  const address = brandingText(design, 'address');
  const footer = brandingText(design, 'footerText');
  const { formatDateTime } = useDateFormat();
  const fees = receipt.feeStatement;
  return (
    <Box sx={{ maxWidth: 340, mx: 'auto', p: 2, fontFamily: 'monospace' }} data-testid="receipt">
      <Stack spacing={0.5} alignItems="center">
        {show.showCompanyName && <Typography fontWeight={800}>{brandingText(design, 'companyName')}</Typography>}
        {show.showTagline && tagline && <Typography variant="caption">{tagline}</Typography>}
        {show.showPhone && phone && <Typography variant="caption">{phone}</Typography>}
        {show.showEmail && email && <Typography variant="caption">{email}</Typography>}
        {show.showAddress && address && <Typography variant="caption" textAlign="center" sx={{ whiteSpace: 'pre-line' }}>{address}</Typography>}
      </Stack>
      <Divider sx={{ my: 1 }} />
      {receipt.handedBack && <Typography variant="h6" fontWeight={800} textAlign="center">{receipt.handedBack}</Typography>}
      {show.showReceiptId && <Typography variant="body2">{`Receipt: ${receipt.receiptId}`}</Typography>}
      {show.showDate && <Typography variant="body2">{formatDateTime(receipt.date)}</Typography>}
      {receipt.cashierName && <Typography variant="body2">{`Cashier: ${receipt.cashierName}`}</Typography>}
      {receipt.student && <Typography variant="body2" fontWeight={700}>{`Student: ${receipt.student}`}</Typography>}
      <Stack spacing={0.25} sx={{ mt: 1 }}>
        {receipt.lines.map((line, index) => (
          <Amount key={index} label={`${line.quantity > 1 ? `${line.quantity} × ` : ''}${line.name}`} value={line.total} money={money} />
        ))}
      </Stack>
      <Divider sx={{ my: 1 }} />
      {show.showSubtotal && <Amount label="Subtotal" value={receipt.subtotal} money={money} />}
      {show.showTax && receipt.tax > 0 && <Amount label="Tax" value={receipt.tax} money={money} />}
      <Amount label="Total" value={receipt.total} money={money} bold />
      {show.showPaymentMethod && <Typography variant="body2">{`Payment: ${receipt.paymentMethod}`}</Typography>}
      {show.showPaidAmount && receipt.paidAmount !== undefined && <Typography variant="body2">{`Paid: ${money(receipt.paidAmount)}${receipt.paidEquivalent ? ` (${receipt.paidEquivalent})` : ''}`}</Typography>}
      {show.showChange && (receipt.change ?? 0) > 0 && <Typography variant="body2">{`Change: ${money(receipt.change ?? 0)}`}</Typography>}
      {receipt.handedBack && <Typography variant="body2">{`${receipt.handedBack === 'Withdrawal' ? 'Withdrawn' : 'Refunded'}: ${money(receipt.total)}${receipt.paidEquivalent ? ` (${receipt.paidEquivalent})` : ''}`}</Typography>}
      {receipt.paymentStatement && <FeeStatementLines statement={receipt.paymentStatement} money={money} />}
      {!receipt.paymentStatement && fees && (
        <Typography variant="body2" sx={{ mt: 1 }}>
          {`Term fee statement — ${fees.termLabel}: paid ${money(fees.paid, fees.currency)} / ${money(fees.total, fees.currency)} (${fees.percent}%), balance ${money(fees.remaining, fees.currency)}`}
          {/* A balance beyond the term's unpaid share holds earlier terms' arrears: said, so the line adds up. */}
          {fees.remaining - (fees.total - fees.paid) > 0.005 && `, arrears of earlier terms ${money(fees.remaining - Math.max(0, fees.total - fees.paid), fees.currency)} included`}
        </Typography>
      )}
      {!receipt.paymentStatement && receipt.credit && (
        <Typography variant="body2" fontWeight={700}>
          {receipt.credit.amount > 0
            ? `Kept as the student's credit: ${money(receipt.credit.amount, receipt.credit.currency)}`
            : `Credit handed back: ${money(-receipt.credit.amount, receipt.credit.currency)}`}
        </Typography>
      )}
      {show.showFooterMessage && footer && <Typography variant="caption" display="block" textAlign="center" sx={{ mt: 1 }}>{footer}</Typography>}
      {(onPrint || onClose) && (
        <Stack direction="row" spacing={1} justifyContent="center" className="no-print" sx={{ mt: 2, '@media print': { display: 'none' } }}>
          {onPrint && <Button variant="contained" onClick={onPrint}>Print</Button>}
          {onClose && <Button onClick={onClose}>Close</Button>}
        </Stack>
      )}
    </Box>
  );
}
