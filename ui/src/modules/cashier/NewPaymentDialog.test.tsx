import { fireEvent, screen, waitFor } from '@testing-library/react';
import { installFakeBridge } from '../../test/fakeBridge';
import { renderPage } from '../../test/renderPage';
import { CurrencyProvider } from '../currencies/CurrencyProvider';
import { builtInCategories, builtInPaymentTypes } from './cashierFigures';
import { NewPaymentDialog } from './NewPaymentDialog';

const ada = { _id: 'st1', firstName: 'Ada', lastName: 'Moyo', studentNumber: 'S-1' };
const ben = { _id: 'st2', firstName: 'Ben', lastName: 'Dube', studentNumber: 'S-2' };

const randRates = {
  currencies_get_usd_exchange_rates_cmd: () => ({ success: true, data: { rates: { USD: 1, ZAR: 18.5 }, lastUpdated: null } }),
  currencies_get_all_currencies_cmd: () => ({ success: true, data: [{ _id: 'a', code: 'USD' }, { _id: 'b', code: 'ZAR' }] }),
};
/**
 * A student's balance as the program answers it, with `additionalPayment`
 * counted in: money in pays the arrears, then the term's fee, and the rest is
 * credit; a refund (below 0) comes off the credit, and beyond it is owed again.
 */
function account({ termFee, paid = 0, arrears = 0, credit = 0 }: { termFee: number; paid?: number; arrears?: number; credit?: number }) {
  return ({ additionalPayment }: { additionalPayment?: unknown }) => {
    const payment = Number(additionalPayment ?? 0);
    let [owedArrears, owedTerm, held] = [arrears, termFee - paid, credit];
    if (payment >= 0) {
      const toArrears = Math.min(payment, owedArrears);
      const toTerm = Math.min(payment - toArrears, owedTerm);
      [owedArrears, owedTerm, held] = [owedArrears - toArrears, owedTerm - toTerm, held + payment - toArrears - toTerm];
    } else {
      const fromCredit = Math.min(held, -payment);
      [owedTerm, held] = [owedTerm - payment - fromCredit, held - fromCredit];
    }
    const paidThisTerm = termFee - owedTerm;
    return {
      success: true,
      data: {
        hasClassFees: termFee > 0, termLabel: 'Term 1', feesPerTerm: termFee, paidThisTerm, percentPaid: termFee > 0 ? Math.round((paidThisTerm / termFee) * 100) : 0,
        remainingBalance: owedArrears + owedTerm, arrears: owedArrears, credit: held,
      },
    };
  };
}
const balanceOf2000 = account({ termFee: 2000 });

/** The till's statement of the typed payment, line by line as "label amount". */
async function statementLines(): Promise<string[]> {
  const statement = await screen.findByTestId('fee-statement');
  return [...statement.children].slice(1).map((line) => [...line.children].map((cell) => cell.textContent).join(' '));
}
const balanceLine = async () => (await statementLines()).at(-1);

const usdSchool = { finance_get_finance_settings_cmd: () => ({ success: true, data: { defaultCurrency: 'USD', reportingCurrency: 'USD' } }) };

function renderTill(currency = 'USD') {
  renderPage(
    <CurrencyProvider companyId="org-1">
      <NewPaymentDialog open companyId="org-1" currency={currency} cashierName="Bursar" categories={builtInCategories}
        paymentTypes={builtInPaymentTypes} students={[ada]} onClose={() => {}} onRecord={async () => true} />
    </CurrencyProvider>,
  );
}

async function pickAda() {
  fireEvent.click(screen.getByRole('button', { name: 'School fees' }));
  fireEvent.mouseDown(screen.getByRole('combobox', { name: 'Student' }));
  fireEvent.click(await screen.findByRole('option', { name: 'Ada Moyo (S-1)' }));
}

// Money handed back is recorded by a button that names it.
const recordButton = () => screen.getByRole('button', { name: /^Record (school fee|refund|withdrawal)$/ }) as HTMLButtonElement;

describe('NewPaymentDialog', () => {
  afterEach(() => delete window.webkit);

  it('previews the term balance with the typed amount converted into the school currency', async () => {
    const { calls } = installFakeBridge({
      finance_get_finance_settings_cmd: () => ({ success: true, data: { defaultCurrency: 'USD', reportingCurrency: 'USD' } }),
      currencies_get_usd_exchange_rates_cmd: () => ({ success: true, data: { rates: { USD: 1, ZAR: 18.5 }, lastUpdated: null } }),
      currencies_get_all_currencies_cmd: () => ({ success: true, data: [{ _id: 'a', code: 'USD' }, { _id: 'b', code: 'ZAR' }] }),
      school_get_student_term_fee_balance_cmd: account({ termFee: 200 }),
    });
    renderPage(
      <CurrencyProvider companyId="org-1">
        <NewPaymentDialog open companyId="org-1" currency="USD" cashierName="Bursar" categories={builtInCategories}
          paymentTypes={builtInPaymentTypes} students={[ada]} onClose={() => {}} onRecord={async () => true} />
      </CurrencyProvider>,
    );
    await waitFor(() => expect(calls.some((c) => c.command === 'currencies_get_usd_exchange_rates_cmd')).toBe(true));
    fireEvent.click(screen.getByRole('button', { name: 'School fees' }));
    fireEvent.mouseDown(screen.getByRole('combobox', { name: 'Student' }));
    fireEvent.click(await screen.findByRole('option', { name: 'Ada Moyo (S-1)' }));
    fireEvent.change(screen.getByLabelText('Amount'), { target: { value: '1850' } });
    fireEvent.mouseDown(screen.getByRole('combobox', { name: 'Currency' }));
    fireEvent.click(await screen.findByRole('option', { name: 'ZAR' }));
    // 1,850 rand at 18.5 to the dollar comes off a dollar balance as 100.
    await waitFor(async () => expect(await statementLines()).toEqual(['Term 1 fee $200.00', 'Owed before this payment $200.00', 'This payment $100.00', 'Paid of Term 1 $100.00', 'Balance $100.00']));
    const balances = calls.filter((c) => c.command === 'school_get_student_term_fee_balance_cmd');
    expect(balances.at(-1)?.args).toEqual({ studentId: 'st1', additionalPayment: 100 });
  });

  it('takes more than the student owes only once the cashier keeps the extra as credit', async () => {
    installFakeBridge({
      finance_get_finance_settings_cmd: () => ({ success: true, data: { defaultCurrency: 'USD', reportingCurrency: 'USD' } }),
      school_get_student_term_fee_balance_cmd: account({ termFee: 300 }),
    });
    const recorded: unknown[] = [];
    renderPage(
      <CurrencyProvider companyId="org-1">
        <NewPaymentDialog open companyId="org-1" currency="USD" cashierName="Bursar" categories={builtInCategories}
          paymentTypes={builtInPaymentTypes} students={[ada]} onClose={() => {}} onRecord={async (payload) => { recorded.push(payload); return true; }} />
      </CurrencyProvider>,
    );
    fireEvent.click(screen.getByRole('button', { name: 'School fees' }));
    fireEvent.mouseDown(screen.getByRole('combobox', { name: 'Student' }));
    fireEvent.click(await screen.findByRole('option', { name: 'Ada Moyo (S-1)' }));
    fireEvent.change(screen.getByLabelText('Amount'), { target: { value: '3000' } });
    await screen.findByText('This is $2,700.00 more than Ada Moyo owes ($300.00). The extra stays on the student\'s record as a credit.');
    expect(await statementLines()).toContain('Kept as credit $2,700.00');
    const record = screen.getByRole('button', { name: 'Record school fee' }) as HTMLButtonElement;
    expect(record.disabled).toBe(true);
    fireEvent.click(screen.getByRole('checkbox', { name: 'Keep $2,700.00 as the student\'s credit' }));
    await waitFor(() => expect(record.disabled).toBe(false));
    // Another amount asks again.
    fireEvent.change(screen.getByLabelText('Amount'), { target: { value: '3100' } });
    await screen.findByText(/^This is \$2,800\.00 more/);
    expect((screen.getByRole('checkbox', { name: 'Keep $2,800.00 as the student\'s credit' }) as HTMLInputElement).checked).toBe(false);
    expect(record.disabled).toBe(true);
    fireEvent.change(screen.getByLabelText('Amount'), { target: { value: '300' } });
    await waitFor(() => expect(screen.queryByText(/more than Ada Moyo owes/)).toBeNull());
    await waitFor(() => expect(record.disabled).toBe(false));
    fireEvent.click(record);
    await waitFor(() => expect(recorded).toHaveLength(1));
  });

  it('never shows the last student\'s balance while the newly picked one\'s is on its way', async () => {
    let releaseBen: () => void = () => {};
    installFakeBridge({
      finance_get_finance_settings_cmd: () => ({ success: true, data: { defaultCurrency: 'USD', reportingCurrency: 'USD' } }),
      school_get_student_term_fee_balance_cmd: ({ studentId }) => {
        const answer = { success: true, data: { hasClassFees: true, termLabel: 'Term 1', feesPerTerm: 200, percentPaid: 0, remainingBalance: studentId === 'st1' ? 200 : 80, arrears: 0 } };
        return studentId === 'st1' ? answer : new Promise((resolve) => { releaseBen = () => resolve(answer); });
      },
    });
    renderPage(
      <CurrencyProvider companyId="org-1">
        <NewPaymentDialog open companyId="org-1" currency="USD" cashierName="Bursar" categories={builtInCategories}
          paymentTypes={builtInPaymentTypes} students={[ada, ben]} onClose={() => {}} onRecord={async () => true} />
      </CurrencyProvider>,
    );
    fireEvent.click(screen.getByRole('button', { name: 'School fees' }));
    fireEvent.mouseDown(screen.getByRole('combobox', { name: 'Student' }));
    fireEvent.click(await screen.findByRole('option', { name: 'Ada Moyo (S-1)' }));
    await screen.findByText('$200.00 owed in all');
    fireEvent.mouseDown(screen.getByRole('combobox', { name: 'Student' }));
    fireEvent.click(await screen.findByRole('option', { name: 'Ben Dube (S-2)' }));
    await waitFor(() => expect(screen.queryByText('$200.00 owed in all')).toBeNull());
    releaseBen();
    await screen.findByText('$80.00 owed in all');
  });

  it('takes no school fee while the school currency is unknown, yet records a regular payment', async () => {
    const { calls } = installFakeBridge({
      ...randRates,
      finance_get_finance_settings_cmd: () => { throw new Error('The data folder is locked'); },
      school_get_student_term_fee_balance_cmd: balanceOf2000,
    });
    const recorded: unknown[] = [];
    // The till's own settings did not answer either: it has no currency.
    renderPage(
      <CurrencyProvider companyId="org-1">
        <NewPaymentDialog open companyId="org-1" currency="" cashierName="Bursar" categories={builtInCategories}
          paymentTypes={builtInPaymentTypes} students={[ada]} onClose={() => {}} onRecord={async (payload) => { recorded.push(payload); return true; }} />
      </CurrencyProvider>,
    );
    fireEvent.click(screen.getByRole('button', { name: 'School fees' }));
    fireEvent.mouseDown(screen.getByRole('combobox', { name: 'Student' }));
    fireEvent.click(await screen.findByRole('option', { name: 'Ada Moyo (S-1)' }));
    fireEvent.change(screen.getByLabelText('Amount'), { target: { value: '100' } });
    expect((await screen.findByRole('alert')).textContent).toContain("The school's finance settings could not be read: The data folder is locked");
    expect((screen.getByRole('button', { name: 'Record school fee' }) as HTMLButtonElement).disabled).toBe(true);
    expect(calls.some((c) => c.command === 'school_get_student_term_fee_balance_cmd')).toBe(false);
    expect(screen.queryByTestId('fee-statement')).toBeNull();
    // A regular payment is sent as typed, in the currency it was paid in: no school currency in it.
    fireEvent.click(screen.getByRole('button', { name: 'Regular expense' }));
    expect(screen.queryByRole('alert')).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Record payment' }));
    await waitFor(() => expect(recorded).toHaveLength(1));
    expect(recorded[0]).toMatchObject({ amount: 100, currency: '' });
    expect(recorded[0]).not.toHaveProperty('isSchoolPayment');
  });

  it('counts a school fee in the till currency when the finance settings are closed to the cashier', async () => {
    const { calls } = installFakeBridge({
      ...randRates,
      finance_get_finance_settings_cmd: () => ({ success: false, error: 'Access denied: you are not assigned the finance module' }),
      school_get_student_term_fee_balance_cmd: balanceOf2000,
    });
    renderPage(
      <CurrencyProvider companyId="org-1">
        <NewPaymentDialog open companyId="org-1" currency="ZAR" cashierName="Bursar" categories={builtInCategories}
          paymentTypes={builtInPaymentTypes} students={[ada]} onClose={() => {}} onRecord={async () => true} />
      </CurrencyProvider>,
    );
    await waitFor(() => expect(calls.some((c) => c.command === 'finance_get_finance_settings_cmd')).toBe(true));
    fireEvent.click(screen.getByRole('button', { name: 'School fees' }));
    fireEvent.mouseDown(screen.getByRole('combobox', { name: 'Student' }));
    fireEvent.click(await screen.findByRole('option', { name: 'Ada Moyo (S-1)' }));
    fireEvent.change(screen.getByLabelText('Amount'), { target: { value: '10' } });
    fireEvent.mouseDown(screen.getByRole('combobox', { name: 'Currency' }));
    fireEvent.click(await screen.findByRole('option', { name: 'USD' }));
    // Ten dollars at 18.5 rand to the dollar come off a rand balance as 185.
    await waitFor(async () => expect(await balanceLine()).toMatch(/^Balance ZAR\s1,815\.00$/));
    expect(calls.filter((c) => c.command === 'school_get_student_term_fee_balance_cmd').at(-1)?.args).toEqual({ studentId: 'st1', additionalPayment: 185 });
    await waitFor(() => expect((screen.getByRole('button', { name: 'Record school fee' }) as HTMLButtonElement).disabled).toBe(false));
    expect(screen.queryByRole('alert')).toBeNull();
  });
  it('previews a refund as money handed back: off the credit first, then owed again, the balance rising', async () => {
    const { calls } = installFakeBridge({ ...usdSchool, school_get_student_term_fee_balance_cmd: account({ termFee: 400, paid: 400, credit: 20.5 }) });
    renderTill();
    await pickAda();
    fireEvent.click(screen.getByRole('button', { name: 'Refund' }));
    fireEvent.change(screen.getByLabelText('Amount'), { target: { value: '120.5' } });
    await waitFor(async () => expect(await statementLines()).toEqual([
      'Term 1 fee $400.00', 'Paid earlier this term $400.00', 'Owed before this refund $0.00',
      'Refund $120.50', 'Handed back from credit $20.50', 'Owed again $100.00', 'Balance $100.00',
    ]));
    // The program is asked for the balance as the refund leaves it.
    expect(calls.filter((c) => c.command === 'school_get_student_term_fee_balance_cmd').at(-1)?.args).toEqual({ studentId: 'st1', additionalPayment: -120.5 });
    await waitFor(() => expect(recordButton().disabled).toBe(false));
    screen.getByRole('button', { name: 'Record refund' });

    // Beyond what was paid and held, the cashier confirms it first.
    fireEvent.change(screen.getByLabelText('Amount'), { target: { value: '500' } });
    await screen.findByText('This refund is $79.50 more than Ada Moyo paid for Term 1 and the credit Ada Moyo holds: Ada Moyo will owe that $79.50 in Term 1, the term it is handed back in.');
    expect(recordButton().disabled).toBe(true);
    screen.getByText('Confirm the extra above first.');
    fireEvent.click(screen.getByRole('checkbox', { name: 'Hand back $79.50 beyond what was paid' }));
    await waitFor(() => expect(recordButton().disabled).toBe(false));
  });

  it('previews a school-fee withdrawal as money handed back, the balance rising by it', async () => {
    const { calls } = installFakeBridge({ ...usdSchool, school_get_student_term_fee_balance_cmd: account({ termFee: 400, paid: 400 }) });
    renderTill();
    await pickAda();
    fireEvent.click(screen.getByRole('button', { name: 'Withdrawal' }));
    fireEvent.change(screen.getByLabelText('Amount'), { target: { value: '30' } });
    await waitFor(async () => expect(await statementLines()).toEqual([
      'Term 1 fee $400.00', 'Paid earlier this term $400.00', 'Owed before this withdrawal $0.00',
      'Withdrawal $30.00', 'Owed again $30.00', 'Balance $30.00',
    ]));
    expect(calls.filter((c) => c.command === 'school_get_student_term_fee_balance_cmd').at(-1)?.args).toEqual({ studentId: 'st1', additionalPayment: -30 });
    screen.getByRole('button', { name: 'Record withdrawal' });
    // Beyond what was paid, with no credit held: the warning names no credit.
    fireEvent.change(screen.getByLabelText('Amount'), { target: { value: '500' } });
    await screen.findByText('This withdrawal is $100.00 more than Ada Moyo paid for Term 1: Ada Moyo will owe that $100.00 in Term 1, the term it is handed back in.');
  });

  it('shows what a payment pays of the arrears and of the term, adding up to the balance', async () => {
    installFakeBridge({ ...usdSchool, school_get_student_term_fee_balance_cmd: account({ termFee: 1045, arrears: 500 }) });
    renderTill();
    await pickAda();
    await screen.findByText('Arrears of earlier terms $500.00');
    screen.getByText('$1,545.00 owed in all');
    fireEvent.change(screen.getByLabelText('Amount'), { target: { value: '700' } });
    await waitFor(async () => expect(await statementLines()).toEqual([
      'Term 1 fee $1,045.00', 'Arrears of earlier terms $500.00', 'Owed before this payment $1,545.00',
      'This payment $700.00', 'Paid of the arrears $500.00', 'Paid of Term 1 $200.00', 'Balance $845.00',
    ]));
    expect(screen.queryByText(/0% paid/)).toBeNull();
  });

  it('takes a graduate\'s arrears without asking for a class, and asks before keeping more as credit', async () => {
    const leaver = { ...ada, status: 'graduated' };
    installFakeBridge({ ...usdSchool, school_get_student_term_fee_balance_cmd: account({ termFee: 0, arrears: 600 }) });
    renderPage(
      <CurrencyProvider companyId="org-1">
        <NewPaymentDialog open companyId="org-1" currency="USD" cashierName="Bursar" categories={builtInCategories}
          paymentTypes={builtInPaymentTypes} students={[leaver]} onClose={() => {}} onRecord={async () => true} />
      </CurrencyProvider>,
    );
    fireEvent.click(screen.getByRole('button', { name: 'School fees' }));
    fireEvent.mouseDown(screen.getByRole('combobox', { name: 'Student' }));
    fireEvent.click(await screen.findByRole('option', { name: 'Ada Moyo (S-1) · graduated' }));
    await screen.findByText('Term 1 · no fee this term');
    screen.getByText('$600.00 owed in all');
    expect(screen.queryByText(/Assign this student to a class/)).toBeNull();
    fireEvent.change(screen.getByLabelText('Amount'), { target: { value: '1000' } });
    await screen.findByText(/^This is \$400\.00 more than Ada Moyo owes \(\$600\.00\)/);
    expect(recordButton().disabled).toBe(true);
    expect(await statementLines()).toEqual([
      'Arrears of earlier terms $600.00', 'Owed before this payment $600.00', 'This payment $1,000.00', 'Paid of the arrears $600.00', 'Kept as credit $400.00', 'Balance $0.00', 'Credit held after it $400.00',
    ]);
  });

  it('asks for a class with a fee only for an active student charged nothing and owing nothing', async () => {
    installFakeBridge({ ...usdSchool, school_get_student_term_fee_balance_cmd: account({ termFee: 0 }) });
    renderTill();
    await pickAda();
    await screen.findByText('Assign this student to a class with fees per term in School → Classes.');
  });

  it('refuses an amount past the bounds the program keeps at the field, in its words', async () => {
    installFakeBridge({ ...usdSchool, school_get_student_term_fee_balance_cmd: balanceOf2000 });
    renderTill();
    await pickAda();
    fireEvent.change(screen.getByLabelText('Amount'), { target: { value: '1e15' } });
    expect(await screen.findByText('Amount must be a number from 0 to 90,071,992,547,409.91')).toBeTruthy();
    expect(recordButton().disabled).toBe(true);
    expect(screen.queryByText(/You are recording/)).toBeNull();
  });

  it('says the students could not be read, with the read\'s text, never that there are none', async () => {
    installFakeBridge(usdSchool);
    const failure = 'read school_students.json: stream did not contain valid UTF-8';
    renderPage(
      <CurrencyProvider companyId="org-1">
        <NewPaymentDialog open companyId="org-1" currency="USD" cashierName="Bursar" categories={builtInCategories}
          paymentTypes={builtInPaymentTypes} students={[]} studentsFailure={failure} onClose={() => {}} onRecord={async () => true} />
      </CurrencyProvider>,
    );
    fireEvent.click(screen.getByRole('button', { name: 'School fees' }));
    fireEvent.mouseDown(screen.getByRole('combobox', { name: 'Student' }));
    expect((await screen.findAllByText(`The students could not be read: ${failure}`)).length).toBeGreaterThan(0);
    expect(screen.queryByText(/No active students/)).toBeNull();
  });

  it('says why a school fee cannot be taken when the student\'s balance cannot be read', async () => {
    installFakeBridge({
      ...usdSchool,
      school_get_student_term_fee_balance_cmd: () => ({ success: false, error: 'Access denied: you are not assigned the school module' }),
    });
    renderTill();
    await pickAda();
    fireEvent.change(screen.getByLabelText('Amount'), { target: { value: '50' } });
    await screen.findByText("The student's term balance could not be read: Access denied: you are not assigned the school module");
    expect(recordButton().disabled).toBe(true);
  });

  it('shows the rate and the converted figure before a payment in rand, as the receipt prints them', async () => {
    installFakeBridge({ ...usdSchool, ...randRates, school_get_student_term_fee_balance_cmd: balanceOf2000 });
    renderTill();
    await pickAda();
    fireEvent.mouseDown(screen.getByRole('combobox', { name: 'Currency' }));
    fireEvent.click(await screen.findByRole('option', { name: 'ZAR' }));
    await screen.findByText('Exchange rate: 1 USD = 18.5 ZAR');
    fireEvent.change(screen.getByLabelText('Amount'), { target: { value: '925' } });
    await screen.findByText(/^Paid: ZAR\s925\.00 \(\$50\.00\)$/);
    await waitFor(async () => expect(await balanceLine()).toBe('Balance $1,950.00'));
  });

  it('takes no payment in a currency without a usable rate, and says so', async () => {
    installFakeBridge({
      ...usdSchool,
      currencies_get_usd_exchange_rates_cmd: () => ({ success: true, data: { rates: { USD: 1 }, lastUpdated: null } }),
      currencies_get_all_currencies_cmd: () => ({ success: true, data: [{ _id: 'a', code: 'USD' }, { _id: 'b', code: 'ZAR' }] }),
    });
    renderTill();
    fireEvent.mouseDown(screen.getByRole('combobox', { name: 'Currency' }));
    fireEvent.click(await screen.findByRole('option', { name: 'ZAR' }));
    fireEvent.change(screen.getByLabelText('Amount'), { target: { value: '925' } });
    await screen.findByText('No exchange rate for ZAR is set, so the payment cannot be taken in it.');
    expect((screen.getByRole('button', { name: 'Record payment' }) as HTMLButtonElement).disabled).toBe(true);
    expect(screen.queryByText(/^Exchange rate/)).toBeNull();
  });
});
