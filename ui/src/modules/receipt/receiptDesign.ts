// The receipt switches as the editor shows them (five groups, their labels and
// defaults, the same table the native side holds) and the default design a
// page uses before or without a stored one.
import type { ReceiptDesign } from './api';
import type { Row } from '../../api/answers';

export interface ReceiptFlag {
  key: string;
  label: string;
  defaultValue: boolean;
}

export interface ReceiptFlagGroup {
  title: string;
  flags: readonly ReceiptFlag[];
}

const on = (key: string, label: string): ReceiptFlag => ({ key, label, defaultValue: true });
const off = (key: string, label: string): ReceiptFlag => ({ key, label, defaultValue: false });

export const receiptFlagGroups: readonly ReceiptFlagGroup[] = [
  {
    title: 'Header & branding',
    flags: [
      on('showLogo', 'Company logo'),
      on('showCompanyName', 'Company name'),
      on('showTagline', 'Tagline'),
      on('showPhone', 'Phone number'),
      off('showEmail', 'Email address'),
      off('showAddress', 'Address'),
    ],
  },
  { title: 'Order details', flags: [on('showTable', 'Table number'), on('showReceiptId', 'Receipt ID'), on('showDate', 'Date & time')] },
  { title: 'Totals', flags: [on('showSubtotal', 'Subtotal'), on('showTax', 'Tax line')] },
  {
    title: 'Payment',
    flags: [
      on('showPaidAmount', 'Amount paid'),
      on('showChange', 'Change'),
      on('showPaymentReference', 'Payment reference'),
      on('showPaynowNumber', 'PayNow / mobile'),
      on('showCardReference', 'Card reference'),
      on('showPaymentMethod', 'Payment method'),
    ],
  },
  { title: 'Footer', flags: [on('showQrCode', 'QR code'), on('showFooterMessage', 'Thank-you message')] },
];

export const receiptFlags: readonly ReceiptFlag[] = receiptFlagGroups.flatMap((group) => group.flags);

/** The nineteen flags in table order: the defaults overlaid with `edited`. */
export function receiptSettings(edited: Row = {}): Record<string, boolean> {
  const settings: Record<string, boolean> = {};
  for (const flag of receiptFlags) {
    const value = edited[flag.key];
    settings[flag.key] = typeof value === 'boolean' ? value : flag.defaultValue;
  }
  return settings;
}

export const defaultReceiptDesign: ReceiptDesign = {
  settings: receiptSettings(),
  branding: {
    companyName: 'Starling Oak',
    logoUrl: '/logo.png',
    tagline: 'Every lesson counts',
    phone: null,
    email: null,
    address: null,
    footerText: 'Thank you!',
  },
};
