// The school pages end to end: the owner of a new school creates a class and
// a student on /school and finds them on /dashboard.
import assert from 'node:assert/strict';
import { resolve } from 'node:path';
import { invokeInPage } from './harness.mjs';

const open = (page, address, path) => page.goto(new URL(path, address).href, { waitUntil: 'networkidle' });

export const schoolScenarios = [
  {
    name: 'the owner creates a class and a student on /school and sees them on /dashboard',
    slug: 'school-pages',
    async run({ page, address, artifacts }) {
      await open(page, address, '/about');
      const registered = await invokeInPage(page, 'auth_register_owner', {
        email: 'owner@hillview.test', password: 'a long owner pass', firstName: 'Rudo', companyName: 'Hill View',
      });
      assert.equal(registered.body.resolved, true, JSON.stringify(registered.body));
      try {
        await open(page, address, '/school');
        await page.getByRole('heading', { name: 'Student management' }).waitFor();
        await page.getByRole('tab', { name: 'Classes' }).click();
        await page.getByLabel('Class name').fill('Grade 3 Green');
        await page.getByLabel('Grade', { exact: true }).fill('Grade 3');
        await page.getByRole('button', { name: 'Add', exact: true }).click();
        await page.getByRole('cell', { name: 'Grade 3 Green', exact: true }).waitFor();

        await page.getByRole('tab', { name: 'Directory' }).click();
        await page.getByRole('button', { name: 'Enrol learner' }).click();
        const dialog = page.getByRole('dialog');
        await dialog.getByLabel('First name').fill('Anesu');
        await dialog.getByLabel('Last name').fill('Moyo');
        await dialog.getByLabel('Parent / guardian name').fill('Mrs Moyo');
        await dialog.getByRole('combobox', { name: 'Class' }).click();
        await page.getByRole('option', { name: 'Grade 3 Green' }).click();
        await dialog.getByRole('button', { name: 'Add student' }).click();
        await dialog.waitFor({ state: 'detached' });
        const row = page.getByRole('row', { name: /Anesu Moyo/ });
        await row.waitFor();
        assert.match(await row.innerText(), /ST\d{6}[A-HJ-NP-Z]/);
        assert.match(await row.innerText(), /Grade 3 Green/);
        await page.screenshot({ path: resolve(artifacts, 'school-directory.png'), fullPage: true });

        await open(page, address, '/dashboard');
        await page.getByText('Welcome back, Rudo.').waitFor();
        const card = (label) => page.locator('.MuiCard-root', { hasText: label }).first();
        await card('Total students').getByText('1', { exact: true }).waitFor();
        await card('Classes / programmes').getByText('1', { exact: true }).waitFor();
        await page.getByText('Jump to a module').waitFor();
        await page.screenshot({ path: resolve(artifacts, 'dashboard.png'), fullPage: true });
      } finally {
        await invokeInPage(page, 'auth_logout');
      }
    },
  },
];
