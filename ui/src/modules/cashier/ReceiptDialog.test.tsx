import { screen, within } from '@testing-library/react';
import { installFakeBridge } from '../../test/fakeBridge';
import { renderPage } from '../../test/renderPage';
import { CurrencyProvider } from '../currencies/CurrencyProvider';
import { ReceiptDialog } from './ReceiptDialog';
import type { Transaction } from './cashierFigures';

const usdSchool = { finance_get_finance_settings_cmd: () => ({ success: true, data: { defaultCurrency: 'USD', reportingCurrency: 'USD' } }) };
const schoolPayment = {
  _id: 'abcdef0123456789', isSchoolPayment: true, studentId: 'st1', studentName: 'Ada Moyo', paymentType: 'Tuition Fees', paymentTypeId: 'tuition-fees',
  currency: 'USD', schoolTermLabel: 'Term 2', createdAt: '2027-06-01T10:00:00.000Z',
};

function renderReceipt(transaction: Transaction) {
  renderPage(<CurrencyProvider companyId="org-1"><ReceiptDialog transaction={transaction} feeCounting onClose={() => {}} /></CurrencyProvider>);
}

/** The receipt's fee statement, line by line as "label amount". */
async function statementLines(): Promise<string[]> {
  const statement = await within(await screen.findByTestId('receipt')).findByTestId('fee-statement');
  return [...statement.children].slice(1).map((line) => [...line.children].map((cell) => cell.textContent).join(' '));
}

describe('ReceiptDialog', () => {
  afterEach(() => delete window.webkit);

  // Each payment as the till stored it, and the lines its receipt prints: they add up to the balance.
  it.each([
    {
      name: 'a payment in a term while in arrears pays the arrears first',
      stored: { type: 'sale', amount: 700, termFeesTotal: 1045, termFeesPaid: 200, termFeesRemaining: 845, feeOwedBefore: 1545, termArrearsBefore: 500, termArrears: 0 },
      lines: ['Term 2 fee $1,045.00', 'Arrears of earlier terms $500.00', 'Owed before this payment $1,545.00', 'This payment $700.00',
        'Paid of the arrears $500.00', 'Paid of Term 2 $200.00', 'Balance $845.00'],
    },
    {
      name: 'a payment beyond all that is owed keeps the rest as credit',
      stored: { type: 'sale', amount: 500, termFeesTotal: 300, termFeesPaid: 300, termFeesRemaining: 0, feeOwedBefore: 200, termArrearsBefore: 0, termArrears: 0, feeCredit: 300, feeCreditAfter: 300 },
      lines: ['Term 2 fee $300.00', 'Paid earlier this term $100.00', 'Owed before this payment $200.00', 'This payment $500.00',
        'Paid of Term 2 $200.00', 'Kept as credit $300.00', 'Balance $0.00', 'Credit held after it $300.00'],
    },
    {
      name: 'a withdrawal from credit prints the credit still held',
      stored: { type: 'withdrawal', amount: 40, termFeesTotal: 500, termFeesPaid: 500, termFeesRemaining: 0, feeOwedBefore: 0, termArrearsBefore: 0, termArrears: 0, feeCredit: -40, feeCreditAfter: 60 },
      lines: ['Term 2 fee $500.00', 'Paid earlier this term $500.00', 'Owed before this withdrawal $0.00', 'Withdrawal $40.00',
        'Handed back from credit $40.00', 'Balance $0.00', 'Credit held after it $60.00'],
    },
    {
      name: 'a refund hands back the credit, then is owed again: the balance rises',
      stored: { type: 'refund', amount: 150, termFeesTotal: 400, termFeesPaid: 300, termFeesRemaining: 100, feeOwedBefore: 0, termArrearsBefore: 0, termArrears: 0, feeCredit: -50 },
      lines: ['Term 2 fee $400.00', 'Paid earlier this term $400.00', 'Owed before this refund $0.00', 'Refund $150.00',
        'Handed back from credit $50.00', 'Owed again $100.00', 'Balance $100.00'],
    },
    {
      name: 'a school-fee withdrawal is headed so and printed with one sign: owed again, the balance rising',
      stored: { type: 'withdrawal', amount: 30, termFeesTotal: 400, termFeesPaid: 370, termFeesRemaining: 30, feeOwedBefore: 0, termArrearsBefore: 0, termArrears: 0 },
      lines: ['Term 2 fee $400.00', 'Paid earlier this term $400.00', 'Owed before this withdrawal $0.00', 'Withdrawal $30.00',
        'Owed again $30.00', 'Balance $30.00'],
    },
  ])('$name', async ({ stored, lines }) => {
    installFakeBridge(usdSchool);
    renderReceipt({ ...schoolPayment, ...stored });
    expect(await statementLines()).toEqual(lines);
    const receipt = screen.getByTestId('receipt');
    expect(receipt.textContent).not.toMatch(/Term fee statement|\(\d+%\)/);
    expect(within(receipt).queryByRole('heading', { name: 'Refund' }) !== null).toBe(stored.type === 'refund');
    expect(within(receipt).queryByRole('heading', { name: 'Withdrawal' }) !== null).toBe(stored.type === 'withdrawal');
    if (stored.type === 'refund') within(receipt).getByText('Refunded: $150.00');
    if (stored.type === 'withdrawal') within(receipt).getByText(`Withdrawn: $${stored.amount}.00`);
    expect(receipt.textContent).not.toMatch(/-\$/);
  });

  it('prints an older payment, stored without the figures before it, by its term figures', async () => {
    installFakeBridge(usdSchool);
    renderReceipt({ ...schoolPayment, type: 'sale', amount: 400, termFeesTotal: 1000, termFeesPaid: 400, termFeesRemaining: 600, feeCredit: undefined });
    await within(await screen.findByTestId('receipt')).findByText(/^Term fee statement — Term 2: paid \$400\.00 \/ \$1,000\.00 \(40%\), balance \$600\.00$/);
    expect(screen.queryByTestId('fee-statement')).toBeNull();
  });

  it('says on an older receipt the arrears its balance holds beside the term', async () => {
    installFakeBridge(usdSchool);
    renderReceipt({ ...schoolPayment, type: 'sale', amount: 500, termFeesTotal: 1045, termFeesPaid: 0, termFeesRemaining: 1545, feeCredit: 0 });
    await within(await screen.findByTestId('receipt'))
      .findByText('Term fee statement — Term 2: paid $0.00 / $1,045.00 (0%), balance $1,545.00, arrears of earlier terms $500.00 included');
  });
});

const sale = { _id: 't1', type: 'sale', amount: 10, currency: 'USD', createdAt: '2026-03-01T10:00:00.000Z' };
const design = { settings: { showCompanyName: true }, branding: { companyName: 'Hillside Academy' } };

describe('ReceiptDialog design', () => {
  afterEach(() => delete window.webkit);

  it('prints in the stored design', async () => {
    installFakeBridge({ receipt_get_design_for_current_org_cmd: () => ({ success: true, data: design }) });
    renderPage(<ReceiptDialog transaction={sale} feeCounting={false} onClose={() => {}} />);
    await screen.findByText('Hillside Academy');
    expect(screen.getByRole('button', { name: 'Print' })).toBeTruthy();
  });

  it('says an unreadable design and does not print under the default one', async () => {
    const unreadable = 'read /data/db/starlingoak/receipt_designs.collection.json: decrypt failed';
    installFakeBridge({ receipt_get_design_for_current_org_cmd: () => ({ success: false, error: unreadable }) });
    renderPage(<ReceiptDialog transaction={sale} feeCounting={false} onClose={() => {}} />);
    await screen.findByText(`Failed to load receipt design: ${unreadable}`);
    expect(screen.queryByRole('button', { name: 'Print' })).toBeNull();
    expect(screen.getByRole('button', { name: 'Close' })).toBeTruthy();
  });
});
