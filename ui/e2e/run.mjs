// End-to-end tests of the pages against `starlingoak serve` in Chromium.
// Usage: node e2e/run.mjs <path to starlingoak> [slug ...]  (only the scenarios whose slug starts with one of them)
// Screenshots of the main views go to ui/e2e-artifacts/.
//
// A scenario waits on the pages most of its time, so the scenarios run in
// lanes, one per core (OAK_E2E_LANES sets another number): a lane takes the
// next scenario in list order when its last one ends. Every scenario has a
// `serve` of its own, with a fresh data folder and no one signed in, so no
// order or number of lanes lets two scenarios meet. The first-paint figures
// are taken after all lanes end, with nothing else running, on one more.
import { mkdirSync } from 'node:fs';
import { availableParallelism } from 'node:os';
import { resolve } from 'node:path';
import { launchBrowser, startServer } from './harness.mjs';
import { scenarios } from './scenarios.mjs';

const executable = resolve(process.argv[2] ?? '../build/starlingoak');
const slugs = process.argv.slice(3);
const chosen = slugs.length === 0 ? scenarios : scenarios.filter((s) => slugs.some((slug) => s.slug.startsWith(slug)));
const artifacts = resolve(import.meta.dirname, '..', 'e2e-artifacts');
mkdirSync(artifacts, { recursive: true });
const laneCount = Math.max(1, Math.min(Number.parseInt(process.env.OAK_E2E_LANES ?? '', 10) || availableParallelism(), chosen.length));

const seconds = (since) => `${((performance.now() - since) / 1000).toFixed(1)} s`;
let passed = 0;
let failed = 0;
let skipped = 0;

async function runScenario(browser, scenario) {
  const started = performance.now();
  let server = null;
  const context = await browser.newContext({ viewport: scenario.viewport ?? { width: 1440, height: 900 } });
  const page = await context.newPage();
  const consoleErrors = [];
  page.on('console', (message) => {
    if (message.type() === 'error') consoleErrors.push(message.text());
  });
  page.on('pageerror', (error) => consoleErrors.push(String(error)));
  try {
    server = await startServer(executable);
    // A scenario answers a text when the build lacks what it needs.
    const skipReason = await scenario.run({ page, address: server.address, artifacts, consoleErrors, executable });
    if (!scenario.allowConsoleErrors && consoleErrors.length > 0) {
      throw new Error(`console errors: ${consoleErrors.join(' | ')}`);
    }
    if (typeof skipReason === 'string') {
      skipped += 1;
      console.log(`skip ${scenario.name} (${skipReason}) ${seconds(started)}`);
    } else {
      passed += 1;
      console.log(`ok   ${scenario.name} ${seconds(started)}`);
    }
  } catch (error) {
    failed += 1;
    console.log(`FAIL ${scenario.name} ${seconds(started)}\n     ${String(error?.stack ?? error).split('\n').join('\n     ')}`);
    await page.screenshot({ path: resolve(artifacts, `failed-${scenario.slug}.png`), fullPage: true }).catch(() => {});
  } finally {
    await context.close();
    await server?.stop();
  }
}

const runStarted = performance.now();
const browser = await launchBrowser();
try {
  let next = 0;
  const lane = async () => {
    while (next < chosen.length) await runScenario(browser, chosen[next++]);
  };
  await Promise.all(Array.from({ length: laneCount }, lane));
  console.log(`e2e scenarios: ${seconds(runStarted)} in ${laneCount} lane${laneCount === 1 ? '' : 's'}`);
  const server = await startServer(executable);
  try {
    await (await import('./firstPaint.mjs')).reportFirstPaint(browser, server.address);
  } finally {
    await server.stop();
  }
} finally {
  await browser.close();
}
console.log(`e2e: ${passed} passed, ${failed} failed, ${skipped} skipped`);
process.exit(failed === 0 ? 0 : 1);
