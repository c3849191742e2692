// The administration end to end: the owner grants a member a department on
// /admin and the member's menu and commands follow; with developer mode on an
// override is saved and deleted on /admin/dev; an asset is added, edited,
// marked for maintenance and deleted on /assets.
import assert from 'node:assert/strict';
import { resolve } from 'node:path';
import { invokeInPage } from './harness.mjs';

const open = (page, address, path) => page.goto(new URL(path, address).href, { waitUntil: 'networkidle' });
const shot = (page, artifacts, name) => page.screenshot({ path: resolve(artifacts, `${name}.png`), fullPage: true });

async function registerOwner(page, email, companyName) {
  const registered = await invokeInPage(page, 'auth_register_owner', { email, password: 'a long owner pass', firstName: 'Tariro', companyName });
  assert.equal(registered.body.resolved, true, JSON.stringify(registered.body));
  return registered.body.value.user;
}

export const adminScenarios = [
  {
    name: 'the owner grants a member the assets department on /admin and the member can then open /assets',
    slug: 'admin-access',
    async run({ page, address, artifacts }) {
      await open(page, address, '/about');
      const owner = await registerOwner(page, 'head@riverside.test', 'Riverside');
      await invokeInPage(page, 'auth_logout');
      const joined = await invokeInPage(page, 'auth_register_join', {
        email: 'clerk@riverside.test', password: 'a long member pass', firstName: 'Nyasha', companyId: owner.companyId, companyName: 'Riverside', ownerId: owner.id,
      });
      assert.equal(joined.body.resolved, true, JSON.stringify(joined.body));
      await invokeInPage(page, 'auth_login', { identifier: 'head@riverside.test', password: 'a long owner pass' });
      try {
        await open(page, address, '/admin');
        await page.getByText('Organisation control').waitFor();
        await page.getByRole('tab', { name: /Join requests/ }).click();
        await page.getByText('clerk@riverside.test').waitFor();
        await page.getByRole('button', { name: 'Approve' }).click();
        await page.getByText('Join request approved successfully').waitFor();

        await page.getByRole('tab', { name: /Members/ }).click();
        const card = page.locator('.MuiCard-root', { hasText: 'clerk@riverside.test' });
        await card.getByRole('button', { name: 'Manage access' }).click();
        const dialog = page.getByRole('dialog');
        await dialog.getByText('Department access').waitFor();
        await dialog.getByLabel(/Inventory & Assets/).check();
        await shot(page, artifacts, 'admin-access-dialog');
        await dialog.getByRole('button', { name: 'Save' }).click();
        await page.getByText('Access updated').waitFor();
        await shot(page, artifacts, 'admin-members');

        await invokeInPage(page, 'auth_logout');
        await invokeInPage(page, 'auth_login', { identifier: 'clerk@riverside.test', password: 'a long member pass' });
        const listed = await invokeInPage(page, 'assets_get_assets_for_current_org_cmd', {});
        assert.equal(listed.body.value?.success, true, JSON.stringify(listed.body));
        const refused = await invokeInPage(page, 'fees_get_stats_cmd', {});
        assert.equal(refused.body.value?.success, false, JSON.stringify(refused.body));
        await open(page, address, '/assets');
        await page.getByRole('heading', { name: 'Assets & inventory' }).waitFor();
        await open(page, address, '/admin');
        assert.equal(await page.getByText('Organisation control').count(), 0);
      } finally {
        await invokeInPage(page, 'auth_logout');
      }
    },
  },
  {
    name: 'with developer mode on the owner saves and deletes an override on /admin/dev',
    slug: 'admin-dev',
    async run({ page, address, artifacts }) {
      await open(page, address, '/about');
      await registerOwner(page, 'dev@riverside-two.test', 'Riverside Two');
      try {
        await open(page, address, '/admin/dev');
        assert.equal(await page.getByText('Developer Overrides').count(), 0, 'the editor opens only in developer mode');

        await open(page, address, '/admin?tab=local-users');
        await page.getByRole('tab', { name: 'Developer' }).click();
        await page.getByLabel('Enable developer mode for this organisation').check();
        await page.getByRole('button', { name: 'Save developer settings' }).click();
        await page.getByText('Developer settings saved').waitFor();

        await open(page, address, '/admin/dev');
        await page.getByRole('heading', { name: 'Developer Overrides' }).waitFor();
        await page.getByText('Not saved yet').waitFor();
        const editor = page.getByLabel('Editor ui/theme.json');
        await editor.fill('{"primaryColor":"#123456"}');
        await page.getByRole('button', { name: 'Save', exact: true }).click();
        await page.getByText('Saved', { exact: true }).waitFor();
        await page.locator('.MuiChip-root', { hasText: /^Override$/ }).waitFor();
        const resolved = await invokeInPage(page, 'overrides_resolve_or_default_cmd', { path: 'ui/theme.json', defaultContent: '{}' });
        assert.deepEqual(resolved.body.value, { success: true, data: { content: '{"primaryColor":"#123456"}', source: 'override' } });
        await page.getByRole('button', { name: 'Run' }).click();
        await page.getByTestId('terminal-output').getByText('Shell commands are disabled in desktop app').waitFor();
        await shot(page, artifacts, 'admin-dev');

        await page.getByRole('button', { name: 'Delete override' }).click();
        await page.getByText('Deleted override (default will apply)').waitFor();
        await page.getByText('Not saved yet').waitFor();
        const after = await invokeInPage(page, 'overrides_resolve_or_default_cmd', { path: 'ui/theme.json', defaultContent: '{}' });
        assert.equal(after.body.value.data.source, 'default');
      } finally {
        await invokeInPage(page, 'auth_logout');
      }
    },
  },
  {
    name: 'the owner adds, edits, marks for maintenance and deletes an asset on /assets',
    slug: 'assets-page',
    async run({ page, address, artifacts }) {
      await open(page, address, '/about');
      await registerOwner(page, 'bursar@riverside-three.test', 'Riverside Three');
      try {
        await open(page, address, '/assets');
        await page.getByText('No assets yet. Add computers, lab gear, or furniture to the register.').waitFor();
        await page.getByRole('button', { name: 'Add asset' }).click();
        let dialog = page.getByRole('dialog');
        await dialog.getByLabel('Name').fill('Science laptop');
        await dialog.getByLabel('Asset tag').fill('LT-01');
        await dialog.getByLabel('Location').fill('Lab 2');
        await dialog.getByLabel('Purchase cost').fill('1234.5');
        await dialog.getByRole('button', { name: 'Save' }).click();
        await dialog.waitFor({ state: 'detached' });
        const row = page.getByRole('row', { name: /Science laptop/ });
        assert.match(await row.innerText(), /LT-01\s+IT equipment\s+Available\s+Lab 2\s+\$1,234\.50/);
        assert.equal(await page.getByTestId('asset-figure-IT equipment').innerText(), '1');

        await row.getByRole('button', { name: 'Edit' }).click();
        dialog = page.getByRole('dialog');
        await dialog.getByLabel('Location').fill('');
        await dialog.getByRole('button', { name: 'Save' }).click();
        await dialog.waitFor({ state: 'detached' });
        assert.match(await row.innerText(), /Available\s+—\s+\$1,234\.50/);

        await row.getByRole('button', { name: 'Mark maintenance' }).click();
        await row.getByText('Maintenance', { exact: true }).waitFor();
        assert.equal(await page.getByTestId('asset-figure-Maintenance due').innerText(), '1');
        await shot(page, artifacts, 'assets-page');

        await row.getByRole('button', { name: 'Delete' }).click();
        await page.getByRole('dialog').getByRole('button', { name: 'Delete' }).click();
        await page.getByText('No assets yet. Add computers, lab gear, or furniture to the register.').waitFor();
      } finally {
        await invokeInPage(page, 'auth_logout');
      }
    },
  },
];
