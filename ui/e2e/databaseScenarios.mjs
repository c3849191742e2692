// The remote database and backup end to end: the owner points the school at
// the project's MongoDB test server on /admin, tests it, syncs by hand, moves
// the store out and in as JSON and reads the log on /logs; backs the school up to a .oak file on /settings,
// sealed with a passphrase, and restores it; a member is refused both.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { invokeInPage } from './harness.mjs';

const TEST_SERVER = resolve(import.meta.dirname, '..', '..', 'tools', 'mongo_test_server', 'oak-mongo-test-server');
const OWNER_ONLY = 'Only the organisation owner can manage database settings';

const open = (page, address, path) => page.goto(new URL(path, address).href, { waitUntil: 'networkidle' });
const shot = (page, artifacts, name) => page.screenshot({ path: resolve(artifacts, `${name}.png`), fullPage: true });

function freePort() {
  return new Promise((resolvePort, reject) => {
    const probe = createServer();
    probe.once('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolvePort(port));
    });
  });
}

/** Starts the test server on a free loopback port; ready once the program's own connection test pings it. */
async function startMongoTestServer(page) {
  const folder = mkdtempSync(join(tmpdir(), 'oak-e2e-mongo-'));
  const port = await freePort();
  const child = spawn(TEST_SERVER, [`127.0.0.1:${port}`, folder], { stdio: 'ignore' });
  const uri = `mongodb://127.0.0.1:${port}/`;
  const stop = async () => {
    if (child.exitCode === null) {
      child.kill('SIGTERM');
      await new Promise((done) => child.once('exit', done));
    }
    rmSync(folder, { recursive: true, force: true });
  };
  const deadline = Date.now() + 60000;
  while (Date.now() < deadline) {
    const tested = await invokeInPage(page, 'database_test_connection_cmd', { uriOverride: uri });
    if (tested.body.value?.data?.success === true) return { uri, folder, stop };
    await new Promise((r) => setTimeout(r, 250));
  }
  await stop();
  throw new Error(`the MongoDB test server did not answer a ping on ${uri}`);
}

async function registerOwner(page, email, companyName) {
  const registered = await invokeInPage(page, 'auth_register_owner', { email, password: 'a long owner pass', firstName: 'Rudo', companyName });
  assert.equal(registered.body.resolved, true, JSON.stringify(registered.body));
  return registered.body.value.user;
}

/** The scenario's text when this build's synchronisation cannot run yet. */
async function missingSync(page) {
  if (!existsSync(TEST_SERVER)) return `the MongoDB test server is not built (${TEST_SERVER}); scripts/setup.sh builds it with Go 1.26 or later`;
  const probe = await invokeInPage(page, 'database_test_connection_cmd', { uriOverride: 'mongodb://127.0.0.1:1/?serverSelectionTimeoutMS=50' });
  if (String(probe.body.value?.error ?? '').includes('not available yet')) return 'this build has no synchronisation engine yet';
  return null;
}

export const databaseScenarios = [
  {
    name: 'the owner saves hybrid settings on /admin, tests the server, syncs now, exports and imports JSON and reads the log on /logs',
    slug: 'database-sync',
    viewport: { width: 1280, height: 800 },
    async run({ page, address, artifacts }) {
      await open(page, address, '/about');
      await registerOwner(page, 'head@sync-valley.test', 'Sync Valley');
      const missing = await missingSync(page);
      if (missing) return missing;
      const created = await invokeInPage(page, 'school_create_student_cmd', {
        input: { firstName: 'Tendai', lastName: 'Moyo', educationLevel: 'primary', status: 'active' },
      });
      assert.equal(created.body.value?.success, true, JSON.stringify(created.body));
      const server = await startMongoTestServer(page);
      try {
        await open(page, address, '/admin?tab=database');
        await page.getByRole('heading', { name: 'Database Settings' }).waitFor();
        await page.getByLabel('Database mode').click();
        await page.getByRole('option', { name: 'Hybrid Sync' }).click();
        await page.getByText('Offline-first with automatic background sync to MongoDB when online.').waitFor();
        await page.getByLabel('Connection string').fill(server.uri);
        await page.getByLabel('Database name').fill('sync_valley');
        await page.getByRole('button', { name: 'Save settings' }).click();
        await page.getByText('Database settings saved').waitFor();
        await page.getByText('URI: mongodb://', { exact: false }).waitFor();
        assert.equal(await page.getByLabel('Connection string').inputValue(), server.uri, 'the typed connection stays in the form');

        await page.getByLabel('Connection string').fill('');
        await page.getByRole('button', { name: 'Test connection' }).click();
        await page.getByText('✅ Connected successfully').waitFor({ timeout: 20000 });

        await page.getByRole('button', { name: 'Sync now' }).click();
        await page.getByText(/^Sync complete — pushed [1-9]\d*, pulled \d+, failed 0$/).waitFor({ timeout: 60000 });
        await page.getByRole('heading', { name: 'Sync logs' }).waitFor();
        await page.getByText('MongoDB: Connected').waitFor();
        await shot(page, artifacts, 'database-tab-1280');

        const today = new Date().toISOString().slice(0, 10);
        const [exported] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: 'Export local JSON' }).click()]);
        assert.equal(exported.suggestedFilename(), `starlingoak-db-${today}.json`);
        await page.getByText('Database exported as JSON').waitFor();
        const exportFile = join(server.folder, exported.suggestedFilename());
        await exported.saveAs(exportFile);
        await page.getByTestId('database-import-chooser').setInputFiles(exportFile);
        // The device's own export: every record is already here as the file has it.
        await page.getByText(/^Imported 0 records: 0 added, 0 replaced, [1-9]\d* already here, 0 refused$/).waitFor();
        const [csv] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: 'Export sync logs' }).click()]);
        assert.equal(csv.suggestedFilename(), `sync-logs-${today}.csv`);
        const csvFile = join(server.folder, csv.suggestedFilename());
        await csv.saveAs(csvFile);
        assert.match(readFileSync(csvFile, 'utf8'), /^timestamp,operation,collection,status,durationMs,recordsAffected,error\n/);

        await page.setViewportSize({ width: 390, height: 844 });
        assert.equal(await page.evaluate(() => document.documentElement.scrollWidth), 390, '/admin database tab scrolls sideways at 390 px');
        await shot(page, artifacts, 'database-tab-390');
        await page.setViewportSize({ width: 1280, height: 800 });

        await open(page, address, '/logs');
        await page.getByRole('heading', { name: 'System logs' }).waitFor();
        await page.getByRole('tab', { name: /Sync logs/ }).click();
        const row = page.getByRole('row').filter({ hasText: 'school_students' });
        await row.first().getByText('success').waitFor();
        await page.getByRole('combobox', { name: /^Status/ }).click();
        await page.getByRole('option', { name: 'Failed' }).click();
        await page.getByText('No sync logs match the search.').waitFor();
        await page.getByRole('combobox', { name: /^Status/ }).click();
        await page.getByRole('option', { name: 'All' }).click();
        await page.getByPlaceholder('Search…').fill('no such collection');
        await page.getByText('No sync logs match the search.').waitFor();
        await page.getByPlaceholder('Search…').fill('');
        await shot(page, artifacts, 'logs-sync-1280');
        await page.setViewportSize({ width: 390, height: 844 });
        assert.equal(await page.evaluate(() => document.documentElement.scrollWidth), 390, '/logs scrolls sideways at 390 px');
        await shot(page, artifacts, 'logs-sync-390');
      } finally {
        await invokeInPage(page, 'auth_logout');
        await server.stop();
      }
    },
  },
  {
    name: 'the owner backs the device up to a .oak file on /settings and restores it without overwriting',
    slug: 'backup-restore',
    viewport: { width: 1280, height: 800 },
    async run({ page, address, artifacts }) {
      // The download road, as in a web view without a save picker.
      await page.addInitScript(() => delete window.showSaveFilePicker);
      await open(page, address, '/about');
      await registerOwner(page, 'head@oak-backup.test', 'Oak Backup');
      const exported = await invokeInPage(page, 'backup_export_server_cmd');
      if (String(exported.body.value?.error ?? '').includes('not available yet')) return 'this build has no server backup yet';
      const folder = mkdtempSync(join(tmpdir(), 'oak-e2e-backup-'));
      try {
        await open(page, address, '/settings');
        await page.evaluate(() => localStorage.setItem('offline_queue', JSON.stringify([{ id: 'q1', type: 'note' }])));
        await page.getByRole('heading', { name: 'Backup & Restore' }).waitFor();
        await page.getByRole('button', { name: 'Backup to .oak file' }).click();
        await page.getByLabel('Backup passphrase').fill('a long backup passphrase');
        await page.getByLabel('Repeat the passphrase').fill('a long backup passphrase');
        const [download] = await Promise.all([
          page.waitForEvent('download'),
          page.getByRole('button', { name: 'Back up' }).click(),
        ]);
        const today = new Date().toISOString().slice(0, 10);
        assert.equal(download.suggestedFilename(), `starlingoak-${today}.oak`);
        const file = join(folder, download.suggestedFilename());
        await download.saveAs(file);
        await page.getByText(new RegExp(`^Backup downloaded as starlingoak-${today}\\.oak — [1-9]\\d* database file\\(s\\), 1 sealed account\\(s\\), 1 browser store key\\(s\\)$`)).waitFor();
        assert.equal(readFileSync(file, 'utf8').includes('a long owner pass'), false, 'the backup shows a password');
        await shot(page, artifacts, 'settings-backup-1280');

        await page.getByTestId('backup-file-chooser').setInputFiles(file);
        await page.getByLabel('Backup passphrase').fill('a long backup passphrase');
        await page.getByRole('button', { name: 'Restore', exact: true }).click();
        // Everything in it is already here: the restore says so beside its button, never "Restore complete".
        await page.getByText(/^Restore failed: Nothing was restored\. [1-9]\d* record\(s\) of the backup are already on this device, kept as they are\.$/).waitFor();
        assert.equal(await page.getByText(/^Restore complete/).count(), 0, 'a restore that added nothing reads as complete');
        await page.setViewportSize({ width: 390, height: 844 });
        assert.equal(await page.evaluate(() => document.documentElement.scrollWidth), 390, '/settings scrolls sideways at 390 px');
        await shot(page, artifacts, 'settings-restore-390');
      } finally {
        await invokeInPage(page, 'auth_logout');
        rmSync(folder, { recursive: true, force: true });
      }
    },
  },
  {
    name: 'a member is refused the database commands, the backup and the synchronisation lists',
    slug: 'database-member',
    async run({ page, address, artifacts }) {
      await page.addInitScript(() => delete window.showSaveFilePicker);
      await open(page, address, '/about');
      const owner = await registerOwner(page, 'head@oak-members.test', 'Oak Members');
      await invokeInPage(page, 'auth_logout');
      const joined = await invokeInPage(page, 'auth_register_join', {
        email: 'clerk@oak-members.test', password: 'a long member pass', firstName: 'Farai', companyId: owner.companyId, companyName: 'Oak Members', ownerId: owner.id,
      });
      assert.equal(joined.body.resolved, true, JSON.stringify(joined.body));
      await invokeInPage(page, 'auth_login', { identifier: 'head@oak-members.test', password: 'a long owner pass' });
      const requests = await invokeInPage(page, 'join_requests_get_for_current_org_cmd');
      const request = requests.body.value.data.find((r) => r.userEmail === 'clerk@oak-members.test');
      await invokeInPage(page, 'join_requests_approve_cmd', { requestId: request._id });
      const granted = await invokeInPage(page, 'admin_update_user_modules_cmd', { input: { userId: joined.body.value.user.id, allowedModules: ['reports'] } });
      assert.equal(granted.body.value?.success, true, JSON.stringify(granted.body));
      await invokeInPage(page, 'auth_logout');
      await invokeInPage(page, 'auth_login', { identifier: 'clerk@oak-members.test', password: 'a long member pass' });
      try {
        for (const command of ['database_get_settings_cmd', 'database_sync_now_cmd', 'database_list_logs_cmd', 'database_export_local_cmd']) {
          const refused = await invokeInPage(page, command);
          assert.deepEqual(refused.body.value, { success: false, error: OWNER_ONLY }, command);
        }
        await open(page, address, '/admin?tab=database');
        await page.getByText('Not allowed').waitFor();
        assert.equal(await page.getByRole('heading', { name: 'Database Settings' }).count(), 0);

        await open(page, address, '/logs');
        await page.getByRole('heading', { name: 'System logs' }).waitFor();
        await page.getByRole('tab', { name: /Sync logs/ }).click();
        await page.getByRole('cell', { name: OWNER_ONLY }).waitFor();
        await shot(page, artifacts, 'logs-member');

        await open(page, address, '/settings');
        await page.getByRole('button', { name: 'Backup to .oak file' }).click();
        await page.getByLabel('Backup passphrase').fill('a long backup passphrase');
        await page.getByLabel('Repeat the passphrase').fill('a long backup passphrase');
        await page.getByRole('button', { name: 'Back up' }).click();
        await page.getByText('Backup failed: Only the organisation owner can perform this action').waitFor();
        await shot(page, artifacts, 'settings-backup-member');
      } finally {
        await invokeInPage(page, 'auth_logout');
      }
    },
  },
];
