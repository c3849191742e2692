// The tables a bursar reads on a phone: at 390 px the fee invoices keep their
// amounts, the trial balance its debit, credit and balance, and the payroll
// records (on /payroll and on the finance Payroll tab) the employee, the net
// pay and the buttons; no page scrolls sideways. Measured with rows present:
// the document is no wider than the window, and every key column's cell
// of the first row lies inside both the window and the table's own frame;
// a frame that scrolls is named as its table is; axe-core finds nothing
// serious in these states.
import assert from 'node:assert/strict';
import { resolve } from 'node:path';
import { invokeInPage, misnamedScrollFrames, okInPage as ok, seriousAccessibilityFailures, sidewaysOverflow } from './harness.mjs';

const open = (page, address, path) => page.goto(new URL(path, address).href, { waitUntil: 'networkidle' });
const shot = (page, artifacts, name) => page.screenshot({ path: resolve(artifacts, `${name}.png`), fullPage: true });
const phone = { width: 390, height: 844 };

/**
 * The key columns of the table's first row that are cut off: a cell outside
 * the window or outside the table's own scrolling frame, or not drawn at all.
 * Cells, not headings, are measured: a table that stacks its rows on a phone
 * keeps its headings out of sight.
 */
async function hiddenKeyColumns(table, labels) {
  return table.evaluate((element, wanted) => {
    const frame = element.closest('.MuiTableContainer-root') ?? element;
    const bounds = frame.getBoundingClientRect();
    const right = Math.min(bounds.right, window.innerWidth);
    const left = Math.max(bounds.left, 0);
    const headings = [...element.querySelectorAll('thead th')].map((th) => th.textContent.trim());
    const cells = [...element.querySelector('tbody tr').children];
    return wanted.filter((label) => {
      const cell = cells[headings.indexOf(label)];
      const box = cell?.getBoundingClientRect();
      return !box || box.width === 0 || box.height === 0 || box.left < left - 1 || box.right > right + 1;
    });
  }, labels);
}

async function seed(page) {
  const registered = await ok(page, 'auth_register_owner', {
    email: 'bursar@narrow.test', password: 'a long owner pass', firstName: 'Rudo', lastName: 'Dube', companyName: 'Narrow View',
  });
  const orgId = registered.user.companyId;
  const student = await ok(page, 'school_create_student_cmd', {
    input: { firstName: 'Nokuthula', lastName: 'Mahlangu-Chikwanha', educationLevel: 'primary', guardianName: 'Mrs Mahlangu' },
  });
  await ok(page, 'fees_create_invoice_cmd', {
    input: { studentId: student._id, feeType: 'tuition', amount: 12345.67, paidAmount: 2345.67, termLabel: 'Term 1', educationLevel: 'primary', dueDate: '2026-03-31' },
  });
  // A reconciliation posts journal entries, which fill the trial balance.
  await ok(page, 'accounting_reconcile_cmd', { orgId, countedCash: 125430.5, countedBank: 98765.25, notes: 'Opening count' });
  const [member] = await ok(page, 'payroll_get_org_members_for_hr_cmd');
  await ok(page, 'payroll_create_record_cmd', { data: { employeeId: member.id, employeeName: 'Rudo Dube', payPeriod: '2026-05', gross: 12500, net: 9876.54 } });
}

/** Opens a table's state, measures it at phone width and shoots it. */
async function measure(page, artifacts, { name, table, keyColumns }) {
  await table.locator('tbody tr').first().waitFor();
  const failures = [];
  const overflow = await sidewaysOverflow(page);
  if (overflow > 0) failures.push(`${name} scrolls sideways by ${overflow} px`);
  const hidden = await hiddenKeyColumns(table, keyColumns);
  if (hidden.length > 0) failures.push(`${name} cuts off ${hidden.join(', ')}`);
  for (const frame of await misnamedScrollFrames(page)) failures.push(`${name}: a scrolling table frame is named ${frame}`);
  // Stacked rows keep their headings out of sight: the table must stay readable to assistive technology.
  for (const line of await seriousAccessibilityFailures(page)) failures.push(`${name}: ${line}`);
  await shot(page, artifacts, `narrow-table-${name}`);
  return failures;
}

export const tableWidthScenarios = [
  {
    name: 'at 390 px the fee invoices, the trial balance and the payroll records keep their key columns in view without sideways scroll',
    slug: 'narrow-tables',
    viewport: phone,
    async run({ page, address, artifacts }) {
      await open(page, address, '/about');
      const failures = [];
      try {
        await seed(page);

        await open(page, address, '/fees');
        await page.getByRole('tab', { name: 'Invoices' }).click();
        const invoices = page.getByRole('table').filter({ hasText: 'Mahlangu-Chikwanha' });
        failures.push(...(await measure(page, artifacts, { name: 'fee-invoices', table: invoices, keyColumns: ['Invoice', 'Amount', 'Paid', 'Status'] })));

        await open(page, address, '/finance');
        await page.getByRole('button', { name: 'General ledger' }).click();
        const trial = page.getByRole('table', { name: 'Trial balance' });
        await trial.getByText('Owner equity').waitFor();
        failures.push(...(await measure(page, artifacts, { name: 'trial-balance', table: trial, keyColumns: ['Account', 'Debit', 'Credit', 'Balance'] })));

        await open(page, address, '/payroll');
        await page.getByRole('tab', { name: /^Records/ }).click();
        const records = page.getByRole('table').filter({ hasText: '2026-05' });
        failures.push(...(await measure(page, artifacts, { name: 'payroll-records', table: records, keyColumns: ['Employee', 'Period', 'Net', 'Actions'] })));

        await open(page, address, '/finance');
        await page.getByRole('tab', { name: /^Payroll/ }).click();
        const financePayroll = page.getByRole('table').filter({ hasText: '2026-05' });
        failures.push(...(await measure(page, artifacts, { name: 'finance-payroll', table: financePayroll, keyColumns: ['Employee', 'Pay Period', 'Net Pay', 'Actions'] })));
      } finally {
        await invokeInPage(page, 'auth_logout');
      }
      assert.equal(failures.length, 0, `\n${failures.join('\n')}`);
    },
  },
];
