// End-to-end roads of sign-up, sign-in, the profile and the audit page.
import assert from 'node:assert/strict';
import { resolve } from 'node:path';

const shot = (page, artifacts, name) => page.screenshot({ path: resolve(artifacts, `${name}.png`), fullPage: true });
const at = (path) => (url) => url.pathname === path;

async function open(page, address, path) {
  await page.goto(new URL(path, address).href, { waitUntil: 'networkidle' });
}

async function signOut(page) {
  await page.getByRole('button', { name: 'Account menu' }).first().click();
  await page.getByRole('menuitem', { name: 'Log out' }).click();
  await page.waitForURL(at('/sign-in'), { timeout: 10000 });
}

export const identityScenarios = [
  {
    name: 'a school registers on /sign-up, signs out, signs in again and opens its profile and audit trail',
    slug: 'identity-road',
    // The audit page reports a failed load on the console, as it should; any
    // other console error still fails the scenario (checked at the end).
    allowConsoleErrors: true,
    async run({ page, address, artifacts, consoleErrors }) {
      await open(page, address, '/sign-up');
      await page.getByRole('heading', { name: 'Create company account' }).waitFor();
      assert.equal(await page.getByRole('button', { name: 'Join company' }).isDisabled(), true);
      await page.getByLabel('First name').fill('Hazel');
      await page.getByLabel('Last name').fill('Head');
      await page.getByLabel('Email').fill('  hazel@oak-primary.test ');
      await page.getByLabel('Username').fill('hazel');
      await page.getByLabel('Password').fill('Oak-Primary-7');
      await page.getByLabel('Company name').fill('Oak Primary');
      await shot(page, artifacts, 'sign-up-filled');
      await page.getByRole('button', { name: 'Create account' }).click();
      await page.waitForURL(at('/dashboard'), { timeout: 15000 });
      await page.getByText('Administration', { exact: true }).first().waitFor();

      await signOut(page);
      await page.getByText('Select your profile — password only when you continue.').waitFor();
      await page.getByRole('button', { name: 'Continue as Hazel Head' }).click();
      await page.getByLabel('Password').fill('wrong password');
      await page.getByRole('button', { name: 'Continue' }).click();
      await page.getByText('Incorrect password. Try again.').waitFor();
      await page.getByLabel('Password').fill('Oak-Primary-7');
      await page.getByRole('button', { name: 'Continue' }).click();
      await page.waitForURL(at('/dashboard'), { timeout: 15000 });
      // The owner's menu: every department, the administration included.
      await page.getByText('Administration', { exact: true }).first().waitFor();
      await page.getByText('Finance', { exact: true }).first().waitFor();
      await shot(page, artifacts, 'workspace-owner');

      await open(page, address, '/profile');
      await page.getByRole('heading', { name: 'Manage your personal account details for this device.' }).or(page.getByText('Manage your personal account details for this device.')).first().waitFor();
      await page.getByLabel('Phone').fill('555-0100');
      await page.getByRole('button', { name: 'Save profile' }).click();
      await page.getByText('Profile saved successfully').waitFor();
      assert.equal(await page.getByLabel('Role').inputValue(), 'owner');
      assert.equal(await page.getByLabel('Company').inputValue(), 'Oak Primary');
      await shot(page, artifacts, 'profile');

      await open(page, address, '/audit');
      await page.getByRole('heading', { name: 'Audit & Compliance' }).waitFor();
      // Sources whose commands are not built yet are left out; the rest load.
      await page.getByText('Compliance health').waitFor();
      await page.getByRole('tab', { name: /Compliance/ }).click();
      await page.getByText('User roster review').waitFor();
      await shot(page, artifacts, 'audit');

      await signOut(page);
      // Manual sign-in by username, typed with blanks and capitals.
      await page.getByRole('button', { name: 'Sign in with email or username' }).click();
      await page.getByLabel('Username or email').fill('  HAZEL ');
      await page.getByLabel('Password').fill('Oak-Primary-7');
      await page.getByRole('button', { name: 'Sign in', exact: true }).click();
      await page.waitForURL(at('/dashboard'), { timeout: 15000 });
      assert.deepEqual(consoleErrors, []);
    },
  },
];
