// The reports page end to end: the owner opens /reports, sees the school's
// figures, changes the period and saves the trend as CSV and as PDF.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { resolve } from 'node:path';
import { invokeInPage } from './harness.mjs';

const open = (page, address, path) => page.goto(new URL(path, address).href, { waitUntil: 'networkidle' });
const shot = (page, artifacts, name) => page.screenshot({ path: resolve(artifacts, `${name}.png`), fullPage: true });

function card(page, caption) {
  return page.getByTestId('report-card').filter({ hasText: caption });
}

export const analyticsScenarios = [
  {
    name: 'the owner reads /reports for two periods and saves the trend as CSV and PDF',
    slug: 'reports-page',
    viewport: { width: 1280, height: 800 },
    async run({ page, address, artifacts }) {
      await open(page, address, '/about');
      const registered = await invokeInPage(page, 'auth_register_owner', {
        email: 'head@reports.test', password: 'a long owner pass', firstName: 'Tariro', companyName: 'Reports Hill',
      });
      assert.equal(registered.body.resolved, true, JSON.stringify(registered.body));
      try {
        const enrolled = await invokeInPage(page, 'school_create_student_cmd', { input: { firstName: 'Anesu', lastName: 'Moyo' } });
        assert.equal(enrolled.body.value?.success, true, JSON.stringify(enrolled.body));

        await open(page, address, '/reports');
        await page.getByRole('heading', { name: 'Reports', level: 4 }).waitFor();
        await card(page, 'Students').getByText('1', { exact: true }).waitFor();
        await card(page, 'Students').getByText('1 active').waitFor();
        await card(page, 'Fees collected').getByText('Last 30 days').waitFor();
        await page.getByText('Trend · Last 30 days').waitFor();
        await page.getByText('No fee collections in this period.').waitFor();
        await shot(page, artifacts, 'reports-30d-1280');

        await page.getByRole('combobox', { name: 'Period' }).click();
        await page.getByRole('option', { name: 'Last 12 months' }).click();
        await page.getByText('Trend · Last 12 months').waitFor();
        await card(page, 'Fees collected').getByText('Last 12 months').waitFor();
        await page.getByRole('tab', { name: 'Attendance' }).click();
        await page.getByText('Attendance breakdown').waitFor();
        await shot(page, artifacts, 'reports-12m-attendance-1280');

        const [csv] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: 'Export CSV' }).click()]);
        assert.equal(csv.suggestedFilename(), 'school-reports-12m.csv');
        const lines = (await readFile(await csv.path(), 'utf8')).split('\n');
        assert.equal(lines[0], '"Period","Fees collected","New students","Attendance marks"');
        assert.equal(lines.length, 13, lines.join('\n'));
        assert.match(lines[12], /^"\w{3} \d{2}","0\.00","1","0"$/);

        const [pdf] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: 'Export PDF' }).click()]);
        assert.equal(pdf.suggestedFilename(), 'school-reports-12m.pdf');
        const bytes = await readFile(await pdf.path());
        assert.equal(bytes.subarray(0, 5).toString('latin1'), '%PDF-');
        assert.ok(bytes.length > 5000, `a PDF of ${bytes.length} bytes holds no image`);

        await page.setViewportSize({ width: 390, height: 844 });
        await shot(page, artifacts, 'reports-12m-390');
      } finally {
        await invokeInPage(page, 'auth_logout');
      }
    },
  },
];
