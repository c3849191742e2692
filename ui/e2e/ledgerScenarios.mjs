// The general ledger end to end: a new owner opens /finance in its "General
// ledger" mode, sees the eleven accounts, saves the ledger settings, posts a
// cash and bank reconciliation and finds it in the journal and the statements.
import assert from 'node:assert/strict';
import { resolve } from 'node:path';
import { invokeInPage } from './harness.mjs';

const open = (page, address, path) => page.goto(new URL(path, address).href, { waitUntil: 'networkidle' });
const shot = (page, artifacts, name) => page.screenshot({ path: resolve(artifacts, `${name}.png`), fullPage: true });

export const ledgerScenarios = [
  {
    name: 'the owner saves the ledger settings, reconciles cash and bank and reads the journal and statements on /finance',
    slug: 'ledger-page',
    viewport: { width: 1280, height: 800 },
    async run({ page, address, artifacts }) {
      await open(page, address, '/about');
      const registered = await invokeInPage(page, 'auth_register_owner', {
        email: 'ledger@hillview.test', password: 'a long owner pass', firstName: 'Tari', companyName: 'Hill View Ledger',
      });
      assert.equal(registered.body.resolved, true, JSON.stringify(registered.body));
      try {
        await open(page, address, '/finance');
        await page.getByRole('button', { name: 'General ledger' }).click();

        await page.getByRole('tab', { name: 'Chart of accounts' }).click();
        const chart = page.getByRole('table', { name: 'Chart of accounts' });
        await chart.getByText('Other income').waitFor();
        assert.equal(await chart.getByText('Active', { exact: true }).count(), 11);
        await shot(page, artifacts, 'ledger-chart-1280');

        await page.getByRole('tab', { name: 'Settings' }).click();
        await page.getByLabel('Bank opening balance').waitFor();
        await page.getByRole('combobox', { name: 'Basis' }).click();
        await page.getByRole('option', { name: 'accrual' }).click();
        await page.getByLabel('Cash opening balance').fill('100');
        await page.getByRole('button', { name: 'Save ledger settings' }).click();
        await page.getByText('Ledger settings saved').waitFor();
        const stored = await invokeInPage(page, 'accounting_get_settings_cmd', {});
        assert.equal(stored.body.value.data.basis, 'accrual');
        assert.equal(stored.body.value.data.cashOpeningBalance, 100);
        await shot(page, artifacts, 'ledger-settings-1280');

        await page.getByRole('tab', { name: 'Reconcile' }).click();
        await page.getByRole('button', { name: 'Reconcile cash & bank' }).click();
        const dialog = page.getByRole('dialog', { name: 'Cash & bank reconciliation' });
        await dialog.getByLabel('Counted cash on hand').fill('120.50');
        await dialog.getByLabel('Bank statement balance').fill('300');
        await dialog.getByLabel('Notes').fill('Opening count');
        await dialog.getByRole('button', { name: 'Post adjustments' }).click();
        await dialog.waitFor({ state: 'detached' });
        await page.getByText('Book cash on hand (1000): $120.50').waitFor();
        await shot(page, artifacts, 'ledger-reconcile-1280');

        await page.getByRole('tab', { name: 'Journal' }).click();
        const entries = page.getByRole('table', { name: 'Journal entries' });
        assert.equal(await entries.getByText('Opening count').count(), 2);
        await entries.getByRole('button', { name: 'Show lines' }).first().click();
        await page.getByText('3000 Owner equity').first().waitFor();
        await shot(page, artifacts, 'ledger-journal-1280');

        await page.getByRole('tab', { name: 'Statements' }).click();
        await page.getByRole('group', { name: 'Assets' }).getByText('$420.50').waitFor();
        await page.getByRole('table', { name: 'Trial balance' }).getByText('Owner equity').waitFor();
        await shot(page, artifacts, 'ledger-statements-1280');
      } finally {
        await invokeInPage(page, 'auth_logout');
      }
    },
  },
];
