import { fireEvent, screen, waitFor, within } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { installFakeBridge, type FakeHandler } from '../../../test/fakeBridge';
import { renderPage } from '../../../test/renderPage';
import { FeesPage } from '../../../pages/fees/FeesPage';
import { CurrencyProvider } from '../../currencies/CurrencyProvider';

const calendar = [{ name: 'Spring term', startDate: '2000-01-01', endDate: '2999-12-31', isCurrent: true }];
const invoice = { _id: 'i1', invoiceNumber: 'INV-1', studentId: 'st1', studentFirstName: 'Ada', studentLastName: 'Moyo', feeType: 'tuition', amount: 120, paidAmount: 20, status: 'partial' };

function fakeFees(extra: Record<string, FakeHandler> = {}) {
  return installFakeBridge({
    school_get_settings_cmd: () => ({ success: true, data: { enabledLevels: ['primary'], defaultLevel: 'primary', academicCalendar: calendar } }),
    fees_get_stats_cmd: () => ({ success: true, data: { outstanding: -15.5, collected: 20, invoices: 1, activeScholarships: 0 } }),
    fees_get_structures_cmd: () => ({ success: true, data: [{ _id: 's1', name: 'Bus route A', feeType: 'transport', amount: 45 }] }),
    fees_get_invoices_cmd: () => ({ success: true, data: [invoice] }),
    fees_get_scholarships_cmd: () => ({ success: true, data: [] }),
    school_get_classes_cmd: () => ({ success: true, data: [] }),
    school_get_students_cmd: () => ({ success: true, data: [{ _id: 'st1', firstName: 'Ada', lastName: 'Moyo', studentNumber: 'S-1' }] }),
    school_get_students_with_balances_cmd: () => ({ success: true, data: [] }),
    ...extra,
  });
}

const renderFees = () => renderPage(<MemoryRouter><FeesPage /></MemoryRouter>);

describe('FeesPage', () => {
  afterEach(() => {
    delete (window as { webkit?: unknown }).webkit;
  });

  it('shows the school term in the heading, keeps the sign of a negative figure and reads the active level', async () => {
    const { calls } = fakeFees();
    renderFees();
    await screen.findByText(/debtors for Spring term\. Collect payments in the/);
    await screen.findByText('-$15.50');
    await screen.findByText('Bus route A');
    expect(calls.find((c) => c.command === 'fees_get_structures_cmd')?.args).toEqual({ filters: { educationLevel: 'primary' } });
    expect(calls.find((c) => c.command === 'school_get_students_cmd')?.args).toEqual({ filters: { status: 'active' } });
  });

  it('names the current term as the program does, which knows the terms that have begun', async () => {
    // The calendar alone would say Spring term; the program's begun term is named Term 3.
    const term = { id: '2026-T3', label: 'Term 3', shortLabel: 'Term 3', startMs: 0, endMs: 1, startDate: '2026-09-07', endDate: '2026-12-20' };
    fakeFees({ school_get_current_academic_term_cmd: () => ({ success: true, data: term }) });
    renderFees();
    await screen.findByText(/debtors for Term 3\. Collect payments in the/);
    // A new fee type is for that term too.
    fireEvent.click(await screen.findByRole('button', { name: 'Add fee type' }));
    const dialog = await screen.findByRole('dialog');
    expect(within(dialog).getByDisplayValue('Term 3')).toBeTruthy();
  });

  it('shows no money figure when the fee figures cannot be read', async () => {
    fakeFees({ fees_get_stats_cmd: () => ({ success: false, error: 'decrypt failed (starlingoak:school_fee_invoices.json): authentication failed' }) });
    renderFees();
    await screen.findByText('Bus route A');
    const card = (label: string) => screen.getAllByText(label)[0].parentElement?.parentElement?.textContent;
    await waitFor(() => expect(card('Outstanding')).toContain('—'));
    expect(card('Collected')).toContain('—');
    expect(card('Outstanding')).not.toMatch(/\$/);
  });

  it('sums the invoices in the currency of the school', async () => {
    fakeFees({ finance_get_finance_settings_cmd: () => ({ success: true, data: { defaultCurrency: 'ZAR', reportingCurrency: 'ZAR' } }) });
    renderPage(<CurrencyProvider companyId="org-1"><MemoryRouter><FeesPage /></MemoryRouter></CurrencyProvider>);
    const card = (label: string) => screen.getAllByText(label)[0].parentElement?.parentElement?.textContent;
    await waitFor(() => expect(card('Collected')).toMatch(/ZAR\s20\.00/));
    expect(card('Outstanding')).toMatch(/-ZAR\s15\.50/);
  });

  it('shows the fee types, invoices and the paid-in-full question in the currency of the school', async () => {
    fakeFees({ finance_get_finance_settings_cmd: () => ({ success: true, data: { defaultCurrency: 'ZAR', reportingCurrency: 'ZAR' } }) });
    renderPage(<CurrencyProvider companyId="org-1"><MemoryRouter><FeesPage /></MemoryRouter></CurrencyProvider>);
    await screen.findByText(/^ZAR\s45\.00$/);
    fireEvent.click(screen.getByRole('tab', { name: 'Invoices' }));
    await screen.findByText(/^ZAR\s120\.00$/);
    // The paid cell beside the Collected card.
    expect(screen.getAllByText(/^ZAR\s20\.00$/)).toHaveLength(2);
    fireEvent.click(screen.getByRole('button', { name: 'Mark paid' }));
    within(await screen.findByRole('dialog')).getByText(/^Mark INV-1 paid in full \(ZAR\s120\.00\)\?$/);
  });

  it('marks an invoice paid in full and keeps a failed new invoice open with its message', async () => {
    const { calls } = fakeFees({
      fees_update_invoice_cmd: () => ({ success: true, data: {} }),
      fees_create_invoice_cmd: () => ({ success: false, error: 'Student not found' }),
    });
    renderFees();
    fireEvent.click(await screen.findByRole('tab', { name: 'Invoices' }));
    fireEvent.click(await screen.findByRole('button', { name: 'Mark paid' }));
    const asked = await screen.findByRole('dialog');
    within(asked).getByText('Mark INV-1 paid in full ($120.00)?');
    expect(calls.some((c) => c.command === 'fees_update_invoice_cmd')).toBe(false);
    fireEvent.click(within(asked).getByRole('button', { name: 'Mark paid' }));
    await waitFor(() =>
      expect(calls.find((c) => c.command === 'fees_update_invoice_cmd')?.args).toEqual({ invoiceId: 'i1', input: { paidAmount: 120 } }),
    );
    // The question closes with a transition; until it has gone the page behind it is hidden.
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());

    fireEvent.click(await screen.findByRole('button', { name: 'New invoice' }));
    const dialog = await screen.findByRole('dialog');
    fireEvent.mouseDown(within(dialog).getByRole('combobox', { name: /Student/ }));
    fireEvent.click(await screen.findByRole('option', { name: 'Ada Moyo (S-1)' }));
    fireEvent.mouseDown(within(dialog).getByRole('combobox', { name: /From catalogue/ }));
    fireEvent.click(await screen.findByRole('option', { name: 'Bus route A · $45.00' }));
    fireEvent.click(within(dialog).getByRole('button', { name: 'Save' }));
    await within(dialog).findByText('Student not found');
    expect(calls.find((c) => c.command === 'fees_create_invoice_cmd')?.args).toEqual({
      input: { studentId: 'st1', feeType: 'transport', amount: 45, paidAmount: 0, termLabel: 'Spring term', educationLevel: 'primary', description: 'Bus route A', structureId: 's1' },
    });
    expect(screen.queryByRole('dialog')).not.toBeNull();
  });

  it('cancels an invoice once asked, and offers neither mark paid nor cancel on a cancelled one', async () => {
    const cancelledOne = { ...invoice, _id: 'i2', invoiceNumber: 'INV-2', status: 'cancelled' };
    const { calls } = fakeFees({
      fees_get_invoices_cmd: () => ({ success: true, data: [invoice, cancelledOne] }),
      fees_update_invoice_cmd: () => ({ success: true, data: {} }),
      // The tuition invoice stands for a class fee of 120: cancelled, the class fee is owed in its place.
      school_get_student_term_fee_balance_cmd: (args) => ({
        success: true, data: { remainingBalance: 100, credit: 0, ...(args.cancelInvoiceId ? { beforeCancel: { remainingBalance: 100, credit: 0 } } : {}) },
      }),
    });
    renderFees();
    fireEvent.click(await screen.findByRole('tab', { name: 'Invoices' }));
    const cancelButtons = await screen.findAllByRole('button', { name: 'Cancel invoice' });
    expect(cancelButtons).toHaveLength(1);
    expect(screen.getAllByRole('button', { name: 'Mark paid' })).toHaveLength(1);
    fireEvent.click(cancelButtons[0]);
    const asked = await screen.findByRole('dialog');
    within(asked).getByText('Cancel INV-1 ($120.00)? It stops standing for the class fee: the class fee of its term is charged in its place. The student owes $100.00 before and after.');
    expect(calls.filter((c) => c.command === 'school_get_student_term_fee_balance_cmd').map((c) => c.args.cancelInvoiceId)).toContain('i1');
    fireEvent.click(within(asked).getByRole('button', { name: 'Keep it' }));
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
    expect(calls.some((c) => c.command === 'fees_update_invoice_cmd')).toBe(false);
    fireEvent.click(screen.getByRole('button', { name: 'Cancel invoice' }));
    fireEvent.click(within(await screen.findByRole('dialog')).getByRole('button', { name: 'Cancel invoice' }));
    await waitFor(() => expect(calls.find((c) => c.command === 'fees_update_invoice_cmd')?.args).toEqual({ invoiceId: 'i1', input: { status: 'cancelled' } }));
    await screen.findByText('Invoice cancelled');
  });

  it("names each invoice's term, and the cancel of one of a term to come speaks of that term's figures", async () => {
    const ahead = { ...invoice, paidAmount: 0, status: 'pending', termId: 't2', termLabel: 'Term 2 2031' };
    const { calls } = fakeFees({
      fees_get_invoices_cmd: () => ({ success: true, data: [ahead] }),
      school_get_student_term_fee_balance_cmd: () => ({
        success: true, data: { termLabel: 'Term 2 2031', termToCome: true, remainingBalance: 500, credit: 0, beforeCancel: { remainingBalance: 120, credit: 0 } },
      }),
    });
    renderFees();
    fireEvent.click(await screen.findByRole('tab', { name: 'Invoices' }));
    expect((await screen.findByRole('row', { name: /INV-1/ })).textContent).toContain('Term 2 2031');
    fireEvent.click(screen.getByRole('button', { name: 'Cancel invoice' }));
    within(await screen.findByRole('dialog')).getByText(
      "Cancel INV-1 ($120.00)? It is the charge of Term 2 2031, which has not begun: it stops standing for that term's class fee, which is charged in its place. When Term 2 2031 begins, the student will owe $500.00 without it, $120.00 with it.",
    );
    // Both figures come from the one preview.
    expect(calls.filter((c) => c.command === 'school_get_student_term_fee_balance_cmd').map((c) => c.args)).toEqual([{ studentId: 'st1', cancelInvoiceId: 'i1' }]);
  });

  it('edits an invoice without sending the status it had, so the program decides it again', async () => {
    const paidOne = { ...invoice, amount: 100, paidAmount: 100, status: 'paid' };
    const { calls } = fakeFees({ fees_get_invoices_cmd: () => ({ success: true, data: [paidOne] }), fees_update_invoice_cmd: () => ({ success: true, data: {} }) });
    renderFees();
    fireEvent.click(await screen.findByRole('tab', { name: 'Invoices' }));
    fireEvent.click(await screen.findByRole('button', { name: 'Edit INV-1' }));
    const dialog = await screen.findByRole('dialog');
    fireEvent.change(within(dialog).getByLabelText(/^Amount/), { target: { value: '330' } });
    fireEvent.click(within(dialog).getByRole('button', { name: 'Save' }));
    await waitFor(() => expect(calls.find((c) => c.command === 'fees_update_invoice_cmd')).toBeDefined());
    const input = calls.find((c) => c.command === 'fees_update_invoice_cmd')?.args.input as Record<string, unknown>;
    expect(input).toMatchObject({ amount: 330 });
    expect(input).not.toHaveProperty('status');
    expect(input).not.toHaveProperty('paidAmount');
  });

  it.each(['0', '-5'])('says why a new invoice of %s cannot be saved, in the Amount field\'s words', async (typed) => {
    const { calls } = fakeFees({ fees_create_invoice_cmd: () => ({ success: true, data: {} }) });
    renderFees();
    fireEvent.click(await screen.findByRole('tab', { name: 'Invoices' }));
    fireEvent.click(await screen.findByRole('button', { name: 'New invoice' }));
    const dialog = await screen.findByRole('dialog');
    fireEvent.mouseDown(within(dialog).getByRole('combobox', { name: /Student/ }));
    fireEvent.click(await screen.findByRole('option', { name: 'Ada Moyo (S-1)' }));
    // Typed over another amount: the field opens at 0, and setting the same value again is no change.
    fireEvent.change(within(dialog).getByLabelText(/^Amount/), { target: { value: '5' } });
    fireEvent.change(within(dialog).getByLabelText(/^Amount/), { target: { value: typed } });
    expect(await within(dialog).findByText('Amount must be a number above 0 and at most 90,071,992,547,409.91')).toBeTruthy();
    expect((within(dialog).getByRole('button', { name: 'Save' }) as HTMLButtonElement).disabled).toBe(true);
    expect(calls.some((c) => c.command === 'fees_create_invoice_cmd')).toBe(false);
  });

  it('shows a student\'s credit on Debtors beside the balances', async () => {
    fakeFees({
      school_get_students_with_balances_cmd: () => ({
        success: true,
        data: [
          { _id: 'st1', firstName: 'Ada', lastName: 'Moyo', studentNumber: 'S-1', feeBalance: { feesPerTerm: 100, paidThisTerm: 0, remainingBalance: 100, arrears: 0, credit: 0 } },
          { _id: 'st2', firstName: 'Ben', lastName: 'Dube', studentNumber: 'S-2', status: 'withdrawn', feeBalance: { feesPerTerm: 0, paidThisTerm: 0, remainingBalance: 0, arrears: 0, credit: 1200 } },
        ],
      }),
    });
    renderFees();
    fireEvent.click(await screen.findByRole('tab', { name: 'Debtors' }));
    const ben = await screen.findByRole('row', { name: /Ben Dube/ });
    expect(ben.textContent).toContain('$1,200.00');
    expect(screen.getByRole('row', { name: /Ada Moyo/ }).textContent).toMatch(/\$100\.00—/);
  });
});
