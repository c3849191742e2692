// End-to-end tests of the pages against `starlingoak serve` in Chromium.
// Usage: node e2e/run.mjs <path to starlingoak> [slug ...]  (only the scenarios whose slug starts with one of them)
// Screenshots of the main views go to ui/e2e-artifacts/.
import { mkdirSync } from 'node:fs';
import { resolve } from 'node:path';
import { launchBrowser, startServer } from './harness.mjs';
import { scenarios } from './scenarios.mjs';

const executable = resolve(process.argv[2] ?? '../build/starlingoak');
const slugs = process.argv.slice(3);
const chosen = slugs.length === 0 ? scenarios : scenarios.filter((s) => slugs.some((slug) => s.slug.startsWith(slug)));
const artifacts = resolve(import.meta.dirname, '..', 'e2e-artifacts');
mkdirSync(artifacts, { recursive: true });

const server = await startServer(executable);
const browser = await launchBrowser();
let passed = 0;
let failed = 0;
let skipped = 0;
try {
  for (const scenario of chosen) {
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
        console.log(`skip ${scenario.name} (${skipReason})`);
      } else {
        passed += 1;
        console.log(`ok   ${scenario.name}`);
      }
    } catch (error) {
      failed += 1;
      console.log(`FAIL ${scenario.name}\n     ${String(error?.stack ?? error).split('\n').join('\n     ')}`);
      await page.screenshot({ path: resolve(artifacts, `failed-${scenario.slug}.png`), fullPage: true }).catch(() => {});
    } finally {
      await context.close();
    }
  }
  await (await import('./firstPaint.mjs')).reportFirstPaint(browser, server.address);
} finally {
  await browser.close();
  await server.stop();
}
console.log(`e2e: ${passed} passed, ${failed} failed, ${skipped} skipped`);
process.exit(failed === 0 ? 0 : 1);
