// While a receipt dialog is open, printing prints the receipt alone: the page
// behind it, the dialog's frame and its buttons are left out, and the receipt
// is kept on one page.
import { GlobalStyles } from '@mui/material';

/** The class of the dialog that holds the printable receipt. */
export const receiptPrintRoot = 'receipt-print-root';

const hidden = { display: 'none !important' };

export function ReceiptPrintStyles() {
  return (
    <GlobalStyles
      styles={{
        '@media print': {
          [`body > *:not(.${receiptPrintRoot})`]: hidden,
          [`.${receiptPrintRoot}`]: { position: 'static !important' },
          [`.${receiptPrintRoot} .MuiBackdrop-root, .${receiptPrintRoot} .MuiDialogTitle-root, .${receiptPrintRoot} .no-print`]: hidden,
          [`.${receiptPrintRoot} .MuiDialog-container`]: { display: 'block !important', height: 'auto !important' },
          [`.${receiptPrintRoot} .MuiDialog-paper`]: {
            margin: '0 !important', boxShadow: 'none !important', border: 'none !important',
            maxWidth: 'none !important', maxHeight: 'none !important', overflow: 'visible !important',
          },
          [`.${receiptPrintRoot} .MuiDialogContent-root`]: { overflow: 'visible !important', padding: '0 !important' },
          '[data-testid="receipt"]': { breakInside: 'avoid', pageBreakInside: 'avoid' },
          body: { background: '#ffffff !important' },
        },
      }}
    />
  );
}
