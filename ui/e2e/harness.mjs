// Starts `starlingoak serve` on a free loopback port with a fresh data folder,
// and launches the system Chromium. Nothing here builds or downloads anything.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';

const SERVING_LINE = /Starling Oak School is serving at (http:\/\/127\.0\.0\.1:\d+\/)/;

export const CHROMIUM_ARGS = [
  '--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
  '--disable-sync', '--no-first-run', '--disable-quic',
];

// `env` adds to the environment (OAK_CLOCK_OFFSET_SECONDS moves the program's
// clock); `dataDir` serves a folder an earlier server left (`keepData`).
export async function startServer(executable, { timeoutMs = 20000, env = {}, dataDir: given, keepData = false } = {}) {
  const dataDir = given ?? mkdtempSync(join(tmpdir(), 'oak-e2e-'));
  const child = spawn(executable, ['serve', '--port', '0'], {
    env: { ...process.env, ...env, OAK_DATA_DIR: dataDir },
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let stderr = '';
  child.stderr.on('data', (chunk) => {
    stderr += chunk;
  });
  const address = await new Promise((resolve, reject) => {
    let stdout = '';
    const timer = setTimeout(() => reject(new Error(`serve printed no address in ${timeoutMs} ms; stderr: ${stderr}`)), timeoutMs);
    child.stdout.on('data', (chunk) => {
      stdout += chunk;
      const match = stdout.match(SERVING_LINE);
      if (match) {
        clearTimeout(timer);
        resolve(match[1]);
      }
    });
    child.on('exit', (code) => {
      clearTimeout(timer);
      reject(new Error(`serve exited with ${code} before serving; stderr: ${stderr}`));
    });
  });
  const stop = async () => {
    if (child.exitCode === null) {
      child.kill('SIGTERM');
      await new Promise((resolve) => {
        const timer = setTimeout(() => {
          child.kill('SIGKILL');
          resolve();
        }, 3000);
        child.on('exit', () => {
          clearTimeout(timer);
          resolve();
        });
      });
    }
    if (!keepData) rmSync(dataDir, { recursive: true, force: true });
  };
  return { address, dataDir, stop, stderr: () => stderr };
}

export async function launchBrowser() {
  return chromium.launch({ executablePath: '/usr/bin/chromium', args: CHROMIUM_ARGS, headless: true });
}

/** Calls a command through the page's own bridge, as the pages do. */
export async function invokeInPage(page, command, args = {}) {
  return page.evaluate(
    async ({ command, args }) => {
      const token = document.querySelector('meta[name="oak-bridge-token"]')?.getAttribute('content');
      const response = await fetch('/__oak/invoke', {
        method: 'POST',
        headers: { 'Content-Type': 'application/json', 'X-Oak-Token': token ?? '' },
        body: JSON.stringify({ command, args }),
      });
      return { status: response.status, body: await response.json() };
    },
    { command, args },
  );
}

/**
 * Calls a command that must succeed and gives its data: an envelope's `data`
 * when the answer is one, the bare answer otherwise.
 */
export async function okInPage(page, command, args = {}) {
  const answer = await invokeInPage(page, command, args);
  assert.equal(answer.body.resolved, true, `${command}: ${JSON.stringify(answer.body)}`);
  const value = answer.body.value;
  if (value && typeof value === 'object' && 'success' in value) {
    assert.equal(value.success, true, `${command}: ${JSON.stringify(value)}`);
    return value.data;
  }
  return value;
}

/**
 * Takes a school-fee payment on /cashier (the page already open) through the
 * new-payment dialog: on the till tab `tab` when given, for the student found
 * by `search` and picked as `student`, as Tuition Fees of `amount`, in
 * `currency` when given, with `description` when given. Gives the receipt
 * once it shows.
 */
export async function takeSchoolFeeAtTill(page, { search, student, amount, tab, currency, description, keepCredit }) {
  await page.getByRole('button', { name: 'Create transaction' }).first().click();
  const dialog = page.getByRole('dialog');
  if (tab) await dialog.getByRole('tab', { name: tab, exact: true }).click();
  await dialog.getByRole('button', { name: 'School fees' }).click();
  await dialog.getByLabel('Student').fill(search);
  await page.getByRole('option', { name: student }).click();
  await dialog.getByRole('button', { name: 'Tuition Fees' }).click();
  await dialog.getByLabel('Amount').fill(amount);
  if (currency) {
    await dialog.getByRole('combobox', { name: 'Currency' }).click();
    await page.getByRole('option', { name: currency, exact: true }).click();
  }
  if (description) await dialog.getByLabel('Description').fill(description);
  // More than the student owes: the till asks to keep the extra (`keepCredit`, formatted) as credit.
  if (keepCredit) {
    const record = dialog.getByRole('button', { name: 'Record school fee' });
    await dialog.getByText(new RegExp(`^This is ${keepCredit.replace(/[$.]/g, '\\$&')} more than `)).waitFor();
    if (await record.isEnabled()) throw new Error('the till takes an overpayment before it is confirmed');
    await dialog.getByRole('checkbox', { name: `Keep ${keepCredit} as the student's credit` }).check();
  }
  await dialog.getByRole('button', { name: 'Record school fee' }).click();
  const receipt = page.getByTestId('receipt');
  await receipt.waitFor();
  return receipt;
}

const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

/**
 * Runs axe-core in the page against WCAG 2.1 A and AA and gives the serious
 * and critical violations as short lines: rule, impact, count, first targets.
 */
export async function seriousAccessibilityFailures(page) {
  // Evaluated, not added as a script element: the pages' content policy
  // refuses inline scripts.
  if (!(await page.evaluate(() => 'axe' in window))) await page.evaluate(axeSource);
  const violations = await page.evaluate(async () => {
    const result = await window.axe.run(document, { runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'] }, resultTypes: ['violations'] });
    return result.violations.map((v) => ({ id: v.id, impact: v.impact, nodes: v.nodes.map((n) => `${n.target.join(' ')} ${n.html.slice(0, 160)}`) }));
  });
  return violations
    .filter((v) => v.impact === 'serious' || v.impact === 'critical')
    .map((v) => `${v.id} (${v.impact}, ${v.nodes.length}): ${v.nodes.slice(0, 3).join(' | ')}`);
}

/**
 * The table frames that scroll sideways (a Tab stop of their own) without the
 * name of the table they hold, as "frame name / table name" lines.
 */
export async function misnamedScrollFrames(page) {
  const names = await page.locator('.MuiTableContainer-root[role="region"]').evaluateAll((frames) =>
    frames.map((frame) => [frame.getAttribute('aria-label') ?? '', frame.querySelector('table')?.getAttribute('aria-label') ?? '']));
  return names.filter(([frame, held]) => !frame || frame !== held).map(([frame, held]) => `"${frame}" / "${held}"`);
}

/** How far the document reaches past the window's width; 0 when nothing scrolls sideways. */
export async function sidewaysOverflow(page) {
  return page.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth);
}
