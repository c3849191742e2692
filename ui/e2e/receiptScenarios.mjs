// A school-fee receipt printed from the register: in print media only the
// receipt shows (no menu, figures or other payments), on one page, and it
// names the student although the cashier typed a description. A payment above
// what the student owes is taken once confirmed, its extra kept as credit.
import assert from 'node:assert/strict';
import { resolve } from 'node:path';
import { invokeInPage, takeSchoolFeeAtTill } from './harness.mjs';

const open = (page, address, path) => page.goto(new URL(path, address).href, { waitUntil: 'networkidle' });

export const receiptScenarios = [
  {
    name: 'a bank payment of school fees prints as its receipt alone, on one page, naming the student',
    slug: 'receipt-print',
    viewport: { width: 1280, height: 800 },
    async run({ page, address, artifacts }) {
      await open(page, address, '/about');
      const registered = await invokeInPage(page, 'auth_register_owner', { email: 'till@msasa.test', password: 'a long owner pass', firstName: 'Tendai', companyName: 'Msasa School' });
      assert.equal(registered.body.resolved, true, JSON.stringify(registered.body));
      try {
        const student = await invokeInPage(page, 'school_create_student_cmd', { input: { firstName: 'Anesu', lastName: 'Moyo', educationLevel: 'primary', studentNumber: 'ST260777A' } });
        assert.equal(student.body.value?.success, true, JSON.stringify(student.body));

        await open(page, address, '/cashier');
        await page.getByText('Cashier register').waitFor();
        const receipt = await takeSchoolFeeAtTill(page, {
          // Owing nothing, the whole payment is kept as credit once confirmed.
          search: 'Anesu', student: 'Anesu Moyo (ST260777A)', tab: 'Bank', amount: '450', description: 'Term 1 fees', keepCredit: '$450.00',
        });
        await receipt.getByText('Student: Anesu Moyo (ST260777A)').waitFor();
        await receipt.getByText('Term 1 fees').waitFor();
        await receipt.getByText(/^Payment: bank$/i).waitFor();

        await page.emulateMedia({ media: 'print' });
        assert.ok(await receipt.isVisible(), 'the receipt is hidden in print');
        for (const [what, locator] of [
          ['the menu', page.getByRole('navigation').first()],
          ['the register', page.getByText('Cashier register')],
          ['the dialog title', page.getByText('Transaction receipt')],
          ['the print button', receipt.getByRole('button', { name: 'Print' })],
        ]) {
          assert.equal(await locator.isVisible(), false, `${what} shows in print`);
        }
        await page.screenshot({ path: resolve(artifacts, 'receipt-print.png'), fullPage: true });
        // What the printer gets: one A4 page.
        const pdf = (await page.pdf({ format: 'A4' })).toString('latin1');
        assert.equal(pdf.match(/\/Type\s*\/Page[^s]/g)?.length, 1, 'the receipt prints on more than one page');
        await page.emulateMedia({ media: 'screen' });
      } finally {
        await invokeInPage(page, 'auth_logout');
      }
    },
  },
  {
    name: 'a payment above what the student owes is confirmed first, and its extra shows as credit on the receipt and the balance',
    slug: 'receipt-credit',
    viewport: { width: 1280, height: 800 },
    async run({ page, address, artifacts }) {
      await open(page, address, '/about');
      const registered = await invokeInPage(page, 'auth_register_owner', { email: 'till@mopane.test', password: 'a long owner pass', firstName: 'Rudo', companyName: 'Mopane School' });
      assert.equal(registered.body.resolved, true, JSON.stringify(registered.body));
      try {
        const student = await invokeInPage(page, 'school_create_student_cmd', { input: { firstName: 'Farai', lastName: 'Ncube', educationLevel: 'primary', studentNumber: 'ST260778A' } });
        const studentId = student.body.value?.data?._id;
        assert.ok(studentId, JSON.stringify(student.body));
        const billed = await invokeInPage(page, 'fees_create_invoice_cmd', { input: { studentId, feeType: 'tuition', amount: 300 } });
        assert.equal(billed.body.value?.success, true, JSON.stringify(billed.body));

        await open(page, address, '/cashier');
        await page.getByText('Cashier register').waitFor();
        const receipt = await takeSchoolFeeAtTill(page, { search: 'Farai', student: 'Farai Ncube (ST260778A)', amount: '3000', keepCredit: '$2,700.00' });
        const statement = receipt.getByTestId('fee-statement');
        await statement.getByText('Kept as credit').waitFor();
        assert.match(await statement.innerText(), /Owed before this payment\s+\$300\.00\s+This payment\s+\$3,000\.00\s+Paid of .+\s+\$300\.00\s+Kept as credit\s+\$2,700\.00\s+Balance\s+\$0\.00/);
        await page.screenshot({ path: resolve(artifacts, 'receipt-credit.png'), fullPage: true });
        await receipt.getByRole('button', { name: 'Close' }).click();

        const balance = await invokeInPage(page, 'school_get_student_term_fee_balance_cmd', { studentId });
        assert.deepEqual(
          [balance.body.value?.data?.remainingBalance, balance.body.value?.data?.credit], [0, 2700], JSON.stringify(balance.body),
        );
      } finally {
        await invokeInPage(page, 'auth_logout');
      }
    },
  },
];
