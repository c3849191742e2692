// End-to-end tests of the pages against `starlingoak serve` in Chromium.
// Usage: node e2e/run.mjs <path to starlingoak> [slug ...]  (only the scenarios whose slug starts with one of them)
// Screenshots of the main views go to ui/e2e-artifacts/.
//
// A scenario waits on the pages most of its time, so the scenarios run in
// lanes, one per core (OAK_E2E_LANES sets another number): each lane has its
// own `serve` with its own data folder and signed-in session, and takes the
// next scenario in list order when its last one ends. The first-paint figures
// are taken after all lanes end, with nothing else running.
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

async function runScenario(browser, server, scenario) {
  const started = performance.now();
  const context = await browser.newContext({ viewport: scenario.viewport ?? { width: 1440, height: 900 } });
  const page = await context.newPage();
  const consoleErrors = [];
  page.on('console', (message) => {
    if (message.type() === 'error') consoleErrors.push(message.text());
  });
  page.on('pageerror', (error) => consoleErrors.push(String(error)));
  try {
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
  }
}

const runStarted = performance.now();
const servers = await Promise.all(Array.from({ length: laneCount }, () => startServer(executable)));
const browser = await launchBrowser();
try {
  let next = 0;
  const lane = async (server) => {
    while (next < chosen.length) await runScenario(browser, server, chosen[next++]);
  };
  await Promise.all(servers.map(lane));
  console.log(`e2e scenarios: ${seconds(runStarted)} in ${laneCount} lane${laneCount === 1 ? '' : 's'}`);
  await (await import('./firstPaint.mjs')).reportFirstPaint(browser, servers[0].address);
} finally {
  await browser.close();
  await Promise.all(servers.map((server) => server.stop()));
}
console.log(`e2e: ${passed} passed, ${failed} failed, ${skipped} skipped`);
process.exit(failed === 0 ? 0 : 1);
