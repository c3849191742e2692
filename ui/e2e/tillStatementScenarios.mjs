// The till as a bursar reads it after a term's turn: a parent paying this term
// while in arrears sees, in the preview and on the receipt, the term's fee,
// the arrears, what the payment paid of each and the balance, adding up; a
// refund says "Refund" and shows the balance rising; a leaver who still owes
// is reached at the till, is not asked for a class, and more than owed is
// confirmed first; Debtors then shows the leaver's credit beside the balances.
import assert from 'node:assert/strict';
import { resolve } from 'node:path';
import { okInPage, seriousAccessibilityFailures, startServer } from './harness.mjs';

const open = (page, address, path) => page.goto(new URL(path, address).href, { waitUntil: 'networkidle' });
const clockAt = (isoTime) => ({ OAK_CLOCK_OFFSET_SECONDS: String(Math.round((Date.parse(isoTime) - Date.now()) / 1000)) });

/** A fee statement's lines as "label amount", the heading left out. */
async function statementLines(statement) {
  await statement.waitFor();
  return statement.evaluate((node) => [...node.children].slice(1).map((line) => [...line.children].map((cell) => cell.textContent).join(' ')));
}

/** Waits until the statement reads `lines` (the preview follows the typed amount). */
async function expectStatement(statement, lines) {
  const deadline = Date.now() + 10000;
  let seen = [];
  while (Date.now() < deadline) {
    seen = await statementLines(statement);
    if (JSON.stringify(seen) === JSON.stringify(lines)) return;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  assert.deepEqual(seen, lines);
}

/** Opens the new payment dialog on school fees for the student picked as `option` (searched by `search`). */
async function startSchoolFee(page, search, option) {
  await page.getByRole('button', { name: 'Create transaction' }).first().click();
  const dialog = page.getByRole('dialog');
  await dialog.getByRole('button', { name: 'School fees' }).click();
  await dialog.getByLabel('Student').fill(search);
  await page.getByRole('option', { name: option }).click();
  await dialog.getByRole('button', { name: 'Tuition Fees' }).click();
  return dialog;
}

async function expectNoSeriousFailures(page, where) {
  const failures = await seriousAccessibilityFailures(page);
  assert.deepEqual(failures, [], `${where}: ${failures.join('\n')}`);
}

export const tillStatementScenarios = [
  {
    name: 'the till and its receipt show the arrears and what a payment paid of each, a refund says so, and a leaver owing is reached',
    slug: 'till-statement',
    viewport: { width: 1280, height: 900 },
    async run({ page, artifacts, executable }) {
      const login = { identifier: 'bursar@mukwa.test', password: 'a long bursar pass' };
      // Term 1: a class fee of $1,000; Chipo pays $400 of it, Tatenda leaves owing it all.
      const first = await startServer(executable, { env: clockAt('2030-03-02T10:00:00Z'), keepData: true });
      let second;
      try {
        await open(page, first.address, '/about');
        await okInPage(page, 'auth_register_owner', { email: login.identifier, password: login.password, firstName: 'Rudo', companyName: 'Mukwa School' });
        const form = await okInPage(page, 'school_create_class_cmd', { input: { name: 'Form 1', feesPerTerm: 1000 } });
        const chipo = await okInPage(page, 'school_create_student_cmd', {
          input: { firstName: 'Chipo', lastName: 'Banda', classId: form._id, educationLevel: 'primary', studentNumber: 'ST000961' },
        });
        const tatenda = await okInPage(page, 'school_create_student_cmd', {
          input: { firstName: 'Tatenda', lastName: 'Moyo', classId: form._id, educationLevel: 'primary', studentNumber: 'ST000962' },
        });
        await okInPage(page, 'finance_create_cashier_transaction_cmd', {
          data: { type: 'sale', amount: 400, paymentType: 'Tuition Fees', paymentTypeId: 'tuition-fees', isSchoolPayment: true, studentId: chipo._id },
        });
        await okInPage(page, 'school_update_student_cmd', { studentId: tatenda._id, input: { status: 'withdrawn' } });
        await page.goto('about:blank');
        await first.stop();

        // Term 2: Chipo owes last term's $600 beside this term's $1,000.
        second = await startServer(executable, { env: clockAt('2030-05-12T10:00:00Z'), dataDir: first.dataDir });
        await open(page, second.address, '/about');
        await okInPage(page, 'auth_login', login);
        await open(page, second.address, '/cashier');
        await page.getByText('Cashier register').waitFor();

        let dialog = await startSchoolFee(page, 'Chipo', 'Chipo Banda (ST000961)');
        await dialog.getByText('Arrears of earlier terms $600.00').waitFor();
        await dialog.getByLabel('Amount').fill('700');
        const preview = dialog.getByTestId('fee-statement');
        const term = (await preview.locator('p').first().textContent()).replace('Fee statement — ', '');
        const paidWhileInArrears = [
          `${term} fee $1,000.00`, 'Arrears of earlier terms $600.00', 'Owed before this payment $1,600.00', 'This payment $700.00',
          'Paid of the arrears $600.00', `Paid of ${term} $100.00`, 'Balance $900.00',
        ];
        await expectStatement(preview, paidWhileInArrears);
        await expectNoSeriousFailures(page, 'the till with its preview');
        await dialog.getByRole('button', { name: 'Record school fee' }).click();
        let receipt = page.getByTestId('receipt');
        await expectStatement(receipt.getByTestId('fee-statement'), paidWhileInArrears);
        assert.doesNotMatch(await receipt.innerText(), /\(\d+%\)/);
        await page.screenshot({ path: resolve(artifacts, 'till-receipt-arrears.png'), fullPage: true });
        await expectNoSeriousFailures(page, 'the receipt');
        await receipt.getByRole('button', { name: 'Close' }).click();

        // A refund of $100: the balance rises from $900 to $1,000, on the preview and the receipt.
        dialog = await startSchoolFee(page, 'Chipo', 'Chipo Banda (ST000961)');
        await dialog.getByRole('button', { name: 'Refund', exact: true }).click();
        await dialog.getByLabel('Amount').fill('100');
        const refunded = [`${term} fee $1,000.00`, `Paid earlier this term $100.00`, 'Owed before this refund $900.00', 'Refund $100.00', 'Owed again $100.00', 'Balance $1,000.00'];
        await expectStatement(dialog.getByTestId('fee-statement'), refunded);
        await dialog.getByRole('button', { name: 'Record refund' }).click();
        await page.getByText('Refund recorded', { exact: true }).waitFor();
        receipt = page.getByTestId('receipt');
        await receipt.getByRole('heading', { name: 'Refund' }).waitFor();
        await receipt.getByText('Refunded: $100.00').waitFor();
        await expectStatement(receipt.getByTestId('fee-statement'), refunded);
        await page.screenshot({ path: resolve(artifacts, 'till-receipt-refund.png'), fullPage: true });
        await receipt.getByRole('button', { name: 'Close' }).click();

        // The leaver is reached for what he owes; more than that is confirmed first.
        dialog = await startSchoolFee(page, 'Tatenda', 'Tatenda Moyo (ST000962) · withdrawn');
        await dialog.getByText('Arrears of earlier terms $1,000.00').waitFor();
        assert.equal(await dialog.getByText(/Assign this student to a class/).count(), 0);
        await dialog.getByLabel('Amount').fill('1200');
        await dialog.getByText(/^This is \$200\.00 more than Tatenda Moyo owes \(\$1,000\.00\)/).waitFor();
        const record = dialog.getByRole('button', { name: 'Record school fee' });
        assert.equal(await record.isEnabled(), false, 'the till takes an overpayment before it is confirmed');
        await dialog.getByRole('checkbox', { name: "Keep $200.00 as the student's credit" }).check();
        await record.click();
        receipt = page.getByTestId('receipt');
        await expectStatement(receipt.getByTestId('fee-statement'), [
          'Arrears of earlier terms $1,000.00', 'Owed before this payment $1,000.00', 'This payment $1,200.00', 'Paid of the arrears $1,000.00', 'Kept as credit $200.00', 'Balance $0.00', 'Credit held after it $200.00',
        ]);
        await receipt.getByRole('button', { name: 'Close' }).click();

        // Debtors: Chipo's balance, and the leaver's credit beside it.
        await open(page, second.address, '/fees');
        await page.getByRole('tab', { name: 'Debtors' }).click();
        const chipoRow = page.getByRole('row', { name: /Chipo Banda/ });
        await chipoRow.waitFor();
        assert.match(await chipoRow.innerText(), /\$1,000\.00\s+—/);
        assert.match(await page.getByRole('row', { name: /Tatenda Moyo/ }).innerText(), /\$0\.00\s+\$200\.00/);
        await page.screenshot({ path: resolve(artifacts, 'fees-debtors-credit.png'), fullPage: true });
        await expectNoSeriousFailures(page, 'Debtors');
        await okInPage(page, 'auth_logout');
      } finally {
        await first.stop();
        if (second) await second.stop();
      }
    },
  },
  {
    name: 'a school-fee withdrawal is previewed and printed as money handed back, and a refund beyond what was paid is owed in its own term',
    slug: 'till-hand-back',
    viewport: { width: 1280, height: 900 },
    async run({ page, artifacts, executable }) {
      // The school's first term: a class fee of $1,000, of which Rufaro paid $100.
      const server = await startServer(executable, { env: clockAt('2030-03-02T10:00:00Z') });
      try {
        await open(page, server.address, '/about');
        await okInPage(page, 'auth_register_owner', { email: 'bursar@handback.test', password: 'a long bursar pass', firstName: 'Nyasha', companyName: 'Hand Back School' });
        const form = await okInPage(page, 'school_create_class_cmd', { input: { name: 'Form 1', feesPerTerm: 1000 } });
        const rufaro = await okInPage(page, 'school_create_student_cmd', {
          input: { firstName: 'Rufaro', lastName: 'Dube', classId: form._id, educationLevel: 'primary', studentNumber: 'ST000971' },
        });
        await okInPage(page, 'finance_create_cashier_transaction_cmd', {
          data: { type: 'sale', amount: 100, paymentType: 'Tuition Fees', paymentTypeId: 'tuition-fees', isSchoolPayment: true, studentId: rufaro._id },
        });
        await open(page, server.address, '/cashier');
        await page.getByText('Cashier register').waitFor();

        // A withdrawal of $30 hands money back: the balance rises by it, one sign throughout.
        let dialog = await startSchoolFee(page, 'Rufaro', 'Rufaro Dube (ST000971)');
        await dialog.getByRole('button', { name: 'Withdrawal', exact: true }).click();
        await dialog.getByLabel('Amount').fill('30');
        const preview = dialog.getByTestId('fee-statement');
        await preview.waitFor();
        const term = (await preview.locator('p').first().textContent()).replace('Fee statement — ', '');
        const withdrawn = [`${term} fee $1,000.00`, 'Paid earlier this term $100.00', 'Owed before this withdrawal $900.00', 'Withdrawal $30.00', 'Owed again $30.00', 'Balance $930.00'];
        await expectStatement(preview, withdrawn);
        await dialog.getByRole('button', { name: 'Record withdrawal' }).click();
        await page.getByText('Withdrawal recorded', { exact: true }).waitFor();
        let receipt = page.getByTestId('receipt');
        await receipt.getByRole('heading', { name: 'Withdrawal' }).waitFor();
        await receipt.getByText('Withdrawn: $30.00').waitFor();
        await expectStatement(receipt.getByTestId('fee-statement'), withdrawn);
        assert.doesNotMatch(await receipt.innerText(), /-\$/);
        await page.screenshot({ path: resolve(artifacts, 'till-receipt-withdrawal.png'), fullPage: true });
        await receipt.getByRole('button', { name: 'Close' }).click();

        // A refund of $200 against the $70 paid: the $130 beyond is owed in this term, never as arrears.
        dialog = await startSchoolFee(page, 'Rufaro', 'Rufaro Dube (ST000971)');
        await dialog.getByRole('button', { name: 'Refund', exact: true }).click();
        await dialog.getByLabel('Amount').fill('200');
        await dialog.getByText(`This refund is $130.00 more than Rufaro Dube paid for ${term}: Rufaro Dube will owe that $130.00 in ${term}, the term it is handed back in.`).waitFor();
        const refunded = [`${term} fee $1,000.00`, 'Paid earlier this term $70.00', 'Owed before this refund $930.00', 'Refund $200.00', 'Owed again $200.00', 'Balance $1,130.00'];
        await expectStatement(dialog.getByTestId('fee-statement'), refunded);
        await dialog.getByRole('checkbox', { name: 'Hand back $130.00 beyond what was paid' }).check();
        await dialog.getByRole('button', { name: 'Record refund' }).click();
        receipt = page.getByTestId('receipt');
        await expectStatement(receipt.getByTestId('fee-statement'), refunded);
        await receipt.getByRole('button', { name: 'Close' }).click();

        // Debtors: the whole $1,130 is this term's, no arrears in the school's first term; the row
        // adds up, the $130 handed back beyond what was paid showing as Paid below 0.
        await open(page, server.address, '/fees');
        await page.getByRole('tab', { name: 'Debtors' }).click();
        const row = page.getByRole('row', { name: /Rufaro Dube/ });
        await row.waitFor();
        assert.match(await row.innerText(), /\$1,000\.00\s+-\$130\.00\s+\$0\.00\s+\$1,130\.00/);
        await expectNoSeriousFailures(page, 'Debtors after money handed back');
      } finally {
        await server.stop();
      }
    },
  },
];
