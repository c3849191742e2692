// One amount collected, whichever page shows it: a bursar takes a rand
// payment and a bank payment at a dollar school on /cashier, and /fees,
// /cashier and /finance then show the same amount collected in the school's
// currency, to the cent. The books follow an expense on /finance through its
// approval, its edit and its delete, the "Ops ↔ GL" band at Δ 0 after each.
// An expense typed at a rand school is stored in rand. Money in a currency
// without a rate is refused, never counted at par: an expense at a school
// whose currency has no rate is refused in its dialog. A class fee left
// unpaid in one term is still owed after the term turns.
import assert from 'node:assert/strict';
import { resolve } from 'node:path';
import { invokeInPage, okInPage, startServer, takeSchoolFeeAtTill } from './harness.mjs';

const open = (page, address, path) => page.goto(new URL(path, address).href, { waitUntil: 'networkidle' });
const shot = (page, artifacts, name) => page.screenshot({ path: resolve(artifacts, `${name}.png`), fullPage: true });

/** The value under a figure's caption: the caption's card (`levels` up from it) holds it. */
async function expectFigure(page, label, value, levels = 1) {
  const card = page.locator('span.MuiTypography-caption', { hasText: new RegExp(`^${label.replace(/[()]/g, '\\$&')}$`) }).first().locator(`xpath=${Array(levels).fill('..').join('/')}`);
  await card.getByText(value, { exact: true }).waitFor();
}

async function saveDialog(dialog) {
  await dialog.getByRole('button', { name: 'Save' }).click();
  await dialog.waitFor({ state: 'detached' });
}

/** The band in step, both its figures at `net` dollars. */
async function expectBandInStep(band, net) {
  await band.getByText('In sync').waitFor();
  await band.getByText(`Ops net ${net}`).waitFor();
  await band.getByText(`GL net ${net}`).waitFor();
}

/** A school moved to `currency`, then the expense dialog on a fresh /finance, its description filled. */
async function typeExpenseIn(page, address, currency, description) {
  const moved = await invokeInPage(page, 'finance_update_finance_settings_cmd', { settings: { defaultCurrency: currency, reportingCurrency: currency } });
  assert.equal(moved.body.value?.success, true, JSON.stringify(moved.body));
  await open(page, address, '/finance');
  await page.getByRole('button', { name: 'Operations' }).click();
  await page.getByRole('tab', { name: 'Expenses' }).click();
  await page.getByRole('button', { name: 'Record expense' }).click();
  const dialog = page.getByRole('dialog');
  await dialog.getByLabel('Description').fill(description);
  return dialog;
}

const lerato = { search: 'Lerato', student: 'Lerato Dube (ST000901)' };
const chipo = { search: 'Chipo', student: 'Chipo Banda (ST000951)' };

/** The program's clock moved to `isoTime`, as a server's environment sets it. */
const clockAt = (isoTime) => ({ OAK_CLOCK_OFFSET_SECONDS: String(Math.round((Date.parse(isoTime) - Date.now()) / 1000)) });

export const moneyScenarios = [
  {
    name: 'a rand payment and a bank payment on /cashier show the same amount collected on /fees, /cashier and /finance',
    slug: 'one-amount-collected',
    viewport: { width: 1280, height: 900 },
    async run({ page, address, artifacts }) {
      await open(page, address, '/about');
      const registered = await invokeInPage(page, 'auth_register_owner', {
        email: 'naledi@marula.test', password: 'a long bursar pass', firstName: 'Naledi', companyName: 'Marula School',
      });
      assert.equal(registered.body.resolved, true, JSON.stringify(registered.body));
      try {
        const student = await invokeInPage(page, 'school_create_student_cmd', {
          input: { firstName: 'Lerato', lastName: 'Dube', educationLevel: 'primary', studentNumber: 'ST000901' },
        });
        const studentId = student.body.value?.data?._id;
        assert.ok(studentId, JSON.stringify(student.body));
        const billed = await invokeInPage(page, 'fees_create_invoice_cmd', { input: { studentId, feeType: 'tuition', amount: 300 } });
        assert.equal(billed.body.value?.success, true, JSON.stringify(billed.body));

        await open(page, address, '/cashier');
        await page.getByText('Cashier register').waitFor();
        // 1,850 rand at the default 18.5 rand to the dollar is 100 dollars.
        const rand = await takeSchoolFeeAtTill(page, { ...lerato, amount: '1850', currency: 'ZAR' });
        await rand.getByText(/^Paid: .*1,850\.00 \(\$100\.00\)$/).waitFor();
        assert.match(await rand.getByTestId('fee-statement').innerText(), /This payment\s+\$100\.00[\s\S]+Balance\s+\$200\.00/);
        await shot(page, artifacts, 'money-rand-receipt');
        await rand.getByRole('button', { name: 'Close' }).click();

        const bank = await takeSchoolFeeAtTill(page, { ...lerato, tab: 'Bank', amount: '50.25' });
        await bank.getByText('Payment: bank').waitFor();
        await bank.getByText(/^Receipt: CASH-/).waitFor();
        assert.match(await bank.getByTestId('fee-statement').innerText(), /Paid earlier this term\s+\$100\.00[\s\S]+This payment\s+\$50\.25[\s\S]+Balance\s+\$149\.75/);
        await bank.getByRole('button', { name: 'Close' }).click();
        await expectFigure(page, 'Net collected', '$150.25');
        await shot(page, artifacts, 'money-cashier');

        await open(page, address, '/fees');
        await expectFigure(page, 'Collected', '$150.25', 2);
        await shot(page, artifacts, 'money-fees');

        await open(page, address, '/finance');
        await page.getByRole('button', { name: 'Schools' }).click();
        await expectFigure(page, 'Fees received (term)', '$150.25', 2);
        await shot(page, artifacts, 'money-finance-schools');

        // An expense approved, edited (which sends it back for approval),
        // approved again and deleted: the ledger follows each change.
        await page.getByRole('button', { name: 'Operations' }).click();
        const band = page.locator('[aria-label="Ops ↔ GL"]');
        await expectBandInStep(band, '$150.25');
        await page.getByRole('tab', { name: 'Expenses' }).click();
        await page.getByRole('button', { name: 'Record expense' }).click();
        let dialog = page.getByRole('dialog');
        await dialog.getByLabel('Description').fill('Gala chairs');
        await dialog.getByLabel('Amount').fill('80');
        await saveDialog(dialog);
        const expense = page.getByRole('row', { name: /Gala chairs/ });
        await expense.getByRole('button', { name: 'Approve' }).click();
        await expense.getByText('Approved', { exact: true }).waitFor();
        await expectBandInStep(band, '$70.25');
        await expense.getByRole('button', { name: 'Edit' }).click();
        dialog = page.getByRole('dialog');
        await dialog.getByLabel('Amount').fill('60.5');
        await saveDialog(dialog);
        await expense.getByText('Pending', { exact: true }).waitFor();
        await expectBandInStep(band, '$150.25');
        await expense.getByRole('button', { name: 'Approve' }).click();
        await expense.getByText('Approved', { exact: true }).waitFor();
        await expectBandInStep(band, '$89.75');
        await shot(page, artifacts, 'money-finance-band');
        await expense.getByRole('button', { name: 'Delete' }).click();
        await page.getByRole('dialog').getByRole('button', { name: 'Delete' }).click();
        await expense.waitFor({ state: 'detached' });
        await expectBandInStep(band, '$150.25');
        const figures = await invokeInPage(page, 'accounting_get_ops_ledger_net_cmd', {});
        const inStep = { opsNet: 150.25, glNet: 150.25, notPosted: 0 };
        assert.deepEqual(figures.body.value?.data, inStep, JSON.stringify(figures.body));

        const journal = await invokeInPage(page, 'accounting_get_trial_balance_cmd', {});
        const rows = journal.body.value?.data ?? [];
        const balance = (code) => rows.find((row) => row.code === code)?.balance ?? 0;
        assert.equal(balance('1000'), 100, JSON.stringify(rows));
        assert.equal(balance('1010'), 50.25, JSON.stringify(rows));
        assert.equal(balance('5000'), 0, JSON.stringify(rows));

        // This school keeps a fee invoice in dollars: its currency does not
        // move under it.
        const kept = await invokeInPage(page, 'finance_update_finance_settings_cmd', { settings: { defaultCurrency: 'ZAR' } });
        assert.equal(kept.body.value?.success, false, JSON.stringify(kept.body));
        assert.match(kept.body.value?.error ?? '', /while class fees or fee invoices are kept in it/);

        // A school that keeps its money in rand (a second one, with no fees
        // yet): an expense typed on /finance is stored in rand, as the dialog says.
        await invokeInPage(page, 'auth_logout');
        const second = await invokeInPage(page, 'auth_register_owner', {
          email: 'bursar@kiaat.test', password: 'a long bursar pass', firstName: 'Thabo', companyName: 'Kiaat School',
        });
        assert.equal(second.body.resolved, true, JSON.stringify(second.body));
        dialog = await typeExpenseIn(page, address, 'ZAR', 'Braai wood');
        await dialog.getByLabel('Amount (ZAR)').fill('925');
        await saveDialog(dialog);
        await page.getByRole('row', { name: /Braai wood/ }).waitFor();
        const randExpenses = await invokeInPage(page, 'finance_get_expenses_by_org_cmd', {});
        const [wood] = randExpenses.body.value?.data ?? [];
        assert.deepEqual({ amount: wood?.amount, currency: wood?.currency }, { amount: 925, currency: 'ZAR' }, JSON.stringify(randExpenses.body));
        const removed = await invokeInPage(page, 'finance_delete_expense_cmd', { expenseId: wood._id });
        assert.equal(removed.body.value?.success, true, JSON.stringify(removed.body));

        // The school moves to a currency it gave no rate: the expense dialog
        // says why nothing is stored, and nothing is.
        const zwl = { code: 'ZWL', symbol: 'Z$', decimals: 2 };
        const created = await invokeInPage(page, 'currencies_create_currency_cmd', { data: zwl });
        assert.equal(created.body.value?.success, true, JSON.stringify(created.body));
        dialog = await typeExpenseIn(page, address, 'ZWL', 'Generator fuel');
        await dialog.getByLabel('Amount (ZWL)').fill('1000');
        await dialog.getByRole('button', { name: 'Save' }).click();
        const refusal = 'No usable exchange rate for ZWL: set a rate above 0 for it before taking money in it';
        await dialog.getByText(refusal).waitFor();
        await shot(page, artifacts, 'money-finance-no-rate');
        const expenses = await invokeInPage(page, 'finance_get_expenses_by_org_cmd', {});
        assert.deepEqual(expenses.body.value?.data, [], JSON.stringify(expenses.body));
      } finally {
        await invokeInPage(page, 'auth_logout');
      }
    },
  },
  {
    name: 'a term\'s turn keeps the unpaid class fee in Outstanding until the till takes it as arrears',
    slug: 'term-turn-arrears',
    viewport: { width: 1280, height: 900 },
    async run({ page, artifacts, executable }) {
      const login = { identifier: 'bursar@baobab.test', password: 'a long bursar pass' };
      // Term 1: a class fee of $1,000, of which $400 is paid at the till.
      const first = await startServer(executable, { env: clockAt('2030-03-02T10:00:00Z'), keepData: true });
      let second;
      try {
        await open(page, first.address, '/about');
        await okInPage(page, 'auth_register_owner', { email: login.identifier, password: login.password, firstName: 'Tariro', companyName: 'Baobab School' });
        const form = await okInPage(page, 'school_create_class_cmd', { input: { name: 'Form 1', feesPerTerm: 1000 } });
        await okInPage(page, 'school_create_student_cmd', {
          input: { firstName: 'Chipo', lastName: 'Banda', classId: form._id, educationLevel: 'primary', studentNumber: 'ST000951' },
        });
        await open(page, first.address, '/cashier');
        await page.getByText('Cashier register').waitFor();
        const paid = await takeSchoolFeeAtTill(page, { ...chipo, amount: '400' });
        assert.match(await paid.getByTestId('fee-statement').innerText(), /This payment\s+\$400\.00[\s\S]+Balance\s+\$600\.00/);
        await paid.getByRole('button', { name: 'Close' }).click();
        await open(page, first.address, '/fees');
        await expectFigure(page, 'Outstanding', '$600.00', 2);
        // The page leaves the first server before it stops, so no late call of its meets a closed port.
        await page.goto('about:blank');
        await first.stop();

        // Term 2, the same school: last term's $600 is still owed beside the new term's $1,000.
        second = await startServer(executable, { env: clockAt('2030-05-12T10:00:00Z'), dataDir: first.dataDir });
        await open(page, second.address, '/about');
        await okInPage(page, 'auth_login', login);
        const stats = await okInPage(page, 'fees_get_stats_cmd', {});
        assert.equal(stats.outstanding, 1600, JSON.stringify(stats));
        await open(page, second.address, '/fees');
        await expectFigure(page, 'Outstanding', '$1,600.00', 2);
        await shot(page, artifacts, 'money-term-turn-arrears');

        // The arrears and the term paid at once: nothing is owed, nothing kept as credit.
        await open(page, second.address, '/cashier');
        await page.getByText('Cashier register').waitFor();
        const cleared = await takeSchoolFeeAtTill(page, { ...chipo, amount: '1600' });
        await cleared.getByRole('button', { name: 'Close' }).click();
        const [row] = await okInPage(page, 'school_get_students_with_balances_cmd', {});
        assert.deepEqual({ owed: row?.feeBalance?.remainingBalance, credit: row?.feeBalance?.credit }, { owed: 0, credit: 0 }, JSON.stringify(row));
        await open(page, second.address, '/fees');
        await expectFigure(page, 'Outstanding', '$0.00', 2);
        await invokeInPage(page, 'auth_logout');
      } finally {
        await first.stop();
        if (second) await second.stop();
      }
    },
  },
];
