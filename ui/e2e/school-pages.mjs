// End-to-end: the owner of a new school creates a class and a student on
// /school and finds them on /dashboard, in Chromium against
// `starlingoak serve`. Screenshots of both pages go to ui/e2e-artifacts/.
// Usage: node e2e/school-pages.mjs <path to starlingoak>
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { chromium } from 'playwright-core';

const executable = resolve(process.argv[2] ?? '../build/starlingoak');
const artifacts = resolve(import.meta.dirname, '..', 'e2e-artifacts');
mkdirSync(artifacts, { recursive: true });

async function startServer() {
  const dataDir = mkdtempSync(join(tmpdir(), 'oak-school-e2e-'));
  const child = spawn(executable, ['serve', '--port', '0'], { env: { ...process.env, OAK_DATA_DIR: dataDir }, stdio: ['ignore', 'pipe', 'pipe'] });
  let stderr = '';
  child.stderr.on('data', (chunk) => (stderr += chunk));
  const address = await new Promise((done, failed) => {
    let stdout = '';
    const timer = setTimeout(() => failed(new Error(`no address; stderr: ${stderr}`)), 20000);
    child.stdout.on('data', (chunk) => {
      stdout += chunk;
      const match = stdout.match(/serving at (http:\/\/127\.0\.0\.1:\d+\/)/);
      if (match) {
        clearTimeout(timer);
        done(match[1]);
      }
    });
    child.on('exit', (code) => failed(new Error(`serve exited with ${code}; stderr: ${stderr}`)));
  });
  return {
    address,
    stop() {
      child.kill('SIGTERM');
      rmSync(dataDir, { recursive: true, force: true });
    },
  };
}

async function invoke(page, command, args) {
  return page.evaluate(async ({ command, args }) => {
    const token = document.querySelector('meta[name="oak-bridge-token"]')?.getAttribute('content') ?? '';
    const response = await fetch('/__oak/invoke', {
      method: 'POST', headers: { 'Content-Type': 'application/json', 'X-Oak-Token': token }, body: JSON.stringify({ command, args }),
    });
    return response.json();
  }, { command, args });
}

const server = await startServer();
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true, args: ['--no-sandbox', '--disable-gpu', '--no-first-run'] });
let exitCode = 0;
const page = await browser.newPage({ viewport: { width: 1440, height: 900 } });
const errors = [];
page.on('pageerror', (error) => errors.push(String(error)));
try {
  const go = (path) => page.goto(new URL(path, server.address).href, { waitUntil: 'networkidle' });
  await go('/about');
  const registered = await invoke(page, 'auth_register_owner', {
    email: 'owner@hillview.example', password: 'a long owner pass', firstName: 'Rudo', companyName: 'Hill View',
  });
  assert.equal(registered.resolved, true, JSON.stringify(registered));

  // A class on the Classes tab.
  await go('/school');
  await page.getByRole('heading', { name: 'Student management' }).waitFor();
  await page.getByRole('tab', { name: 'Classes' }).click();
  await page.getByLabel('Class name').fill('Grade 3 Green');
  await page.getByLabel('Grade', { exact: true }).fill('Grade 3');
  await page.getByRole('button', { name: 'Add', exact: true }).click();
  await page.getByRole('cell', { name: 'Grade 3 Green' }).waitFor();

  // A student in it on the Directory tab.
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

  // Both on the dashboard.
  await go('/dashboard');
  await page.getByText('Welcome back, Rudo.').waitFor();
  const card = (label) => page.locator('.MuiCard-root', { hasText: label }).first();
  await card('Total students').getByText('1', { exact: true }).waitFor();
  await card('Classes / programmes').getByText('1', { exact: true }).waitFor();
  await page.getByText('Jump to a module').waitFor();
  await page.screenshot({ path: resolve(artifacts, 'dashboard.png'), fullPage: true });
  assert.deepEqual(errors, []);
  console.log('ok   owner creates a class and a student on /school and sees them on /dashboard');
} catch (error) {
  exitCode = 1;
  console.log(`FAIL ${String(error?.stack ?? error)}`);
  await page.screenshot({ path: resolve(artifacts, 'failed-school-pages.png'), fullPage: true }).catch(() => {});
} finally {
  await browser.close();
  server.stop();
}
process.exit(exitCode);
