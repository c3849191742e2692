// General finance end to end on /finance: a new owner issues an invoice and
// settles it in two payments, approves an expense, approves a budget and reads
// its variance, reads the dashboard and the report CSV, then sets the default
// currency; shot at the window's size and at phone width.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { resolve } from 'node:path';
import { invokeInPage } from './harness.mjs';

const open = (page, address, path) => page.goto(new URL(path, address).href, { waitUntil: 'networkidle' });
const shot = (page, artifacts, name) => page.screenshot({ path: resolve(artifacts, `${name}.png`), fullPage: true });

async function choose(page, dialog, field, option) {
  await dialog.getByRole('combobox', { name: field }).click();
  await page.getByRole('option', { name: option, exact: true }).click();
}

async function saveDialog(dialog) {
  await dialog.getByRole('button', { name: 'Save' }).click();
  await dialog.waitFor({ state: 'detached' });
}

async function recordPayment(page, row, amount) {
  await row.getByRole('button', { name: 'Record payment' }).click();
  const dialog = page.getByRole('dialog');
  await dialog.getByLabel('Amount').fill(String(amount));
  await choose(page, dialog, 'Status', 'Completed');
  await saveDialog(dialog);
}

/** The value shown in a figure card of the finance views. */
const figure = (page, label) => page.getByRole('group', { name: label, exact: true });

export const financeScenarios = [
  {
    name: 'a new owner invoices, takes two payments, approves an expense and a budget, reads the dashboard and CSV, and sets the currency on /finance',
    slug: 'finance-page',
    viewport: { width: 1280, height: 800 },
    async run({ page, address, artifacts }) {
      await open(page, address, '/about');
      const probe = await invokeInPage(page, 'finance_get_invoices_by_org_cmd', {});
      if (probe.body.resolved === false && String(probe.body.error).includes('not found')) return 'skipped: this build has no finance commands';
      const registered = await invokeInPage(page, 'auth_register_owner', {
        email: 'treasurer@hillview.test', password: 'a long treasurer pass', firstName: 'Tendai', companyName: 'Hill View Finance',
      });
      assert.equal(registered.body.resolved, true, JSON.stringify(registered.body));
      try {
        await open(page, address, '/finance');
        await page.getByRole('heading', { name: 'Finance', level: 2 }).waitFor();
        await page.getByText('Financial health').waitFor();

        // Receivables: a draft invoice, sent, then paid in two completed payments.
        await page.getByRole('tab', { name: 'Receivables' }).click();
        await page.getByText('No invoices yet. Create one to bill a customer.').waitFor();
        await page.getByRole('button', { name: 'New invoice' }).click();
        let dialog = page.getByRole('dialog');
        await dialog.getByLabel('Customer name').fill('Hill View PTA');
        await dialog.getByLabel('Description').fill('Hall hire');
        await dialog.getByLabel('Unit price').fill('300');
        await dialog.getByText('Total $300.00').waitFor();
        await saveDialog(dialog);
        const invoice = page.getByRole('row', { name: /Hill View PTA/ });
        await invoice.getByText('Draft', { exact: true }).waitFor();
        await invoice.getByRole('button', { name: 'Send' }).click();
        await invoice.getByText('Sent', { exact: true }).waitFor();
        await recordPayment(page, invoice, 120);
        await invoice.getByText('Sent', { exact: true }).waitFor();
        await recordPayment(page, invoice, 180);
        await invoice.getByText('Paid', { exact: true }).waitFor();
        assert.equal(await invoice.getByRole('button', { name: 'Record payment' }).count(), 0);
        await shot(page, artifacts, 'finance-receivables-1280');

        await page.getByRole('tab', { name: 'Payments' }).click();
        await figure(page, 'Completed').getByText('$300.00').waitFor();
        const payments = page.getByRole('table', { name: 'Payments' }).getByRole('row', { name: /Hill View PTA/ });
        await payments.nth(1).waitFor();
        assert.equal(await payments.count(), 2);

        // Expenses: recorded as pending, then approved.
        await page.getByRole('tab', { name: 'Expenses' }).click();
        await page.getByRole('button', { name: 'Record expense' }).click();
        dialog = page.getByRole('dialog');
        await choose(page, dialog, 'Category', 'Travel');
        await dialog.getByLabel('Description').fill('Sports day bus');
        await dialog.getByLabel('Amount').fill('80');
        await saveDialog(dialog);
        const expense = page.getByRole('row', { name: /Sports day bus/ });
        await expense.getByText('Pending', { exact: true }).waitFor();
        await expense.getByRole('button', { name: 'Approve' }).click();
        await expense.getByText('Approved', { exact: true }).waitFor();

        // Budgets: awaiting approval, approved, and its variance against the expense.
        await page.getByRole('tab', { name: 'Budgets' }).click();
        await page.getByRole('button', { name: 'New budget' }).click();
        dialog = page.getByRole('dialog');
        await dialog.getByLabel('Name').fill('School trips');
        await choose(page, dialog, 'Category', 'Travel');
        await dialog.getByLabel('Amount').fill('500');
        await choose(page, dialog, 'Status', 'Pending approval');
        await saveDialog(dialog);
        const budgets = page.getByRole('table', { name: 'Budgets' });
        await budgets.getByRole('row', { name: /School trips/ }).getByRole('button', { name: 'Approve' }).click();
        const variance = page.getByRole('table', { name: 'Budget variance' }).getByRole('row', { name: /School trips/ });
        await variance.waitFor();
        assert.match(await variance.innerText(), /\$500\.00\s+\$80\.00\s+\$420\.00\s+84\.0%/);
        await shot(page, artifacts, 'finance-budgets-1280');

        // The dashboard of this month and the report's CSV.
        await page.getByRole('tab', { name: 'Dashboard' }).click();
        await figure(page, 'Total Revenue').getByText('$300.00', { exact: true }).waitFor();
        await figure(page, 'Total Expenses').getByText('$80.00', { exact: true }).waitFor();
        await figure(page, 'Net Income').getByText('$220.00', { exact: true }).waitFor();
        await shot(page, artifacts, 'finance-dashboard-1280');

        await page.getByRole('tab', { name: 'Reports' }).click();
        await figure(page, 'Total Revenue').getByText('1 paid invoices').waitFor();
        const [download] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: 'CSV' }).click()]);
        assert.match(download.suggestedFilename(), /^financial-report-\d{4}-\d{2}-\d{2}\.csv$/);
        const csv = (await readFile(await download.path(), 'utf8')).split('\n');
        assert.equal(csv[0], 'Financial Report Summary');
        assert.ok(csv.includes('Total Revenue,300'), csv.join('\n'));
        assert.ok(csv.includes('Total Expenses,80'), csv.join('\n'));
        assert.ok(csv.some((line) => /,"\w{3} \d{1,2}, \d{4}",300,paid,Hill View PTA$/.test(line)), csv.join('\n'));
        assert.ok(csv.some((line) => /,"\w{3} \d{1,2}, \d{4}",80,approved,Travel$/.test(line)), csv.join('\n'));
        await page.getByText(/^Exported financial-report-.+\.csv \(1 invoices, 1 expenses\)$/).waitFor();

        // The default currency, which the summaries then report in.
        await page.getByRole('tab', { name: 'Settings' }).click();
        const general = page.getByRole('heading', { name: 'General' }).locator('xpath=..');
        await choose(page, general, 'Default currency', 'ZAR');
        await general.getByRole('button', { name: 'Save' }).click();
        await general.getByText('Default currency set to ZAR. New transactions will use ZAR.').waitFor();
        const settings = await invokeInPage(page, 'finance_get_finance_settings_cmd', {});
        assert.equal(settings.body.value?.data?.defaultCurrency, 'ZAR');
        assert.equal(settings.body.value?.data?.reportingCurrency, 'ZAR');
        // The register kept its defaults: the currency save sent only the currency keys.
        assert.equal(settings.body.value?.data?.paymentTypes?.length, 7);
        await shot(page, artifacts, 'finance-settings-1280');

        await page.setViewportSize({ width: 390, height: 844 });
        for (const tab of ['Dashboard', 'Receivables', 'Budgets', 'Reports']) {
          await page.getByRole('tab', { name: tab }).click();
          await page.waitForLoadState('networkidle');
          const { scrollWidth, innerWidth } = await page.evaluate(() => ({ scrollWidth: document.documentElement.scrollWidth, innerWidth: window.innerWidth }));
          assert.ok(scrollWidth <= innerWidth, `/finance ${tab}: page is ${scrollWidth} px wide in a ${innerWidth} px window`);
          await shot(page, artifacts, `finance-${tab.toLowerCase()}-390`);
        }
      } finally {
        await invokeInPage(page, 'auth_logout');
      }
    },
  },
];
