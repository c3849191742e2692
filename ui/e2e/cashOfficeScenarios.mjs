// The cash office and the staff pages end to end: a new owner takes a school
// fee at the till and prints its receipt, runs payroll on the finance Payroll
// tab, edits and exports it on /payroll, and submits and approves leave on
// /hr; each page is shot.
import assert from 'node:assert/strict';
import { resolve } from 'node:path';
import { invokeInPage, takeSchoolFeeAtTill } from './harness.mjs';

const open = (page, address, path) => page.goto(new URL(path, address).href, { waitUntil: 'networkidle' });
const shot = (page, artifacts, name) => page.screenshot({ path: resolve(artifacts, `${name}.png`), fullPage: true });

export const cashOfficeScenarios = [
  {
    name: 'a new owner records a school fee with its receipt on /cashier, runs payroll and decides leave',
    slug: 'cash-office',
    viewport: { width: 1280, height: 900 },
    async run({ page, address, artifacts }) {
      await open(page, address, '/about');
      const registered = await invokeInPage(page, 'auth_register_owner', {
        email: 'head@kopje.test', password: 'a long owner pass', firstName: 'Tendai', companyName: 'Kopje School',
      });
      assert.equal(registered.body.resolved, true, JSON.stringify(registered.body));
      try {
        const student = await invokeInPage(page, 'school_create_student_cmd', {
          input: { firstName: 'Anesu', lastName: 'Moyo', educationLevel: 'primary', studentNumber: 'ST000777' },
        });
        const studentId = student.body.value?.data?._id;
        assert.ok(studentId, JSON.stringify(student.body));
        const billed = await invokeInPage(page, 'fees_create_invoice_cmd', { input: { studentId, feeType: 'tuition', amount: 200 } });
        assert.equal(billed.body.value?.success, true, JSON.stringify(billed.body));

        await open(page, address, '/cashier');
        await page.getByText('Cashier register').waitFor();
        const receipt = await takeSchoolFeeAtTill(page, { search: 'Anesu', student: 'Anesu Moyo (ST000777)', amount: '120' });
        await receipt.getByText('Paid: $120.00').waitFor();
        await receipt.getByTestId('fee-statement').getByText(/^Fee statement — /).waitFor();
        await shot(page, artifacts, 'cashier-receipt-1280');
        await receipt.getByRole('button', { name: 'Close' }).click();
        const pastPayment = page.getByRole('row', { name: /School fee · Anesu Moyo/ });
        await pastPayment.waitFor();
        await shot(page, artifacts, 'cashier-register-1280');
        // A past receipt opens from the keyboard: the row takes the focus and
        // Enter opens its details, whose button opens the receipt again.
        assert.equal(await pastPayment.getAttribute('tabindex'), '0');
        await pastPayment.press('Enter');
        await page.getByRole('button', { name: 'View receipt' }).press('Enter');
        await page.getByTestId('receipt').getByText('Paid: $120.00').waitFor();

        await open(page, address, '/finance');
        await page.getByRole('tab', { name: 'Payroll' }).click();
        await page.getByRole('button', { name: 'New Payroll Record' }).click();
        const payroll = page.getByRole('dialog');
        await payroll.getByRole('combobox', { name: 'Employee' }).click();
        await page.getByRole('option').first().click();
        await payroll.getByLabel('Pay Period').fill('2026-06');
        await payroll.getByLabel('Gross Pay (USD monthly)').fill('1500');
        await payroll.getByText('Calculated Net Pay: $1,102.85').waitFor();
        await payroll.getByRole('button', { name: 'Create Record' }).click();
        await payroll.waitFor({ state: 'detached' });
        await page.getByRole('cell', { name: '$1,102.85' }).waitFor();
        await shot(page, artifacts, 'finance-payroll-1280');

        await open(page, address, '/payroll');
        await page.getByRole('tab', { name: 'Records (1)' }).click();
        await page.getByRole('button', { name: 'Edit' }).click();
        const edit = page.getByRole('dialog');
        await edit.getByLabel('Gross pay').fill('1000');
        await edit.getByRole('button', { name: 'Save' }).click();
        await edit.waitFor({ state: 'detached' });
        await page.getByRole('cell', { name: '$757.35' }).waitFor();
        const download = page.waitForEvent('download');
        await page.getByRole('button', { name: 'Export CSV' }).click();
        assert.match((await download).suggestedFilename(), /^payroll-\d{4}-\d{2}-\d{2}\.csv$/);
        await shot(page, artifacts, 'payroll-records-1280');

        await open(page, address, '/hr');
        await page.getByRole('button', { name: 'Request leave' }).click();
        const leave = page.getByRole('dialog');
        await leave.getByRole('combobox', { name: 'Employee' }).click();
        await page.getByRole('option').first().click();
        await leave.getByRole('button', { name: 'Submit' }).click();
        await leave.waitFor({ state: 'detached' });
        await page.getByRole('tab', { name: 'Leave (1)' }).click();
        await page.getByRole('button', { name: 'Approve' }).click();
        await page.getByText('Leave approved').waitFor();
        await page.getByText('Approved', { exact: true }).first().waitFor();
        await shot(page, artifacts, 'hr-leave-1280');
      } finally {
        await invokeInPage(page, 'auth_logout');
      }
    },
  },
];
