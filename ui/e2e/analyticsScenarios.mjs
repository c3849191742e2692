// The reports page end to end: the owner opens /reports, sees the school's
// figures, changes the period and saves the trend as CSV and as PDF. The CSV
// holds the months of the period its name carries; the PDF is small and its
// picture lies inside the page's margins without the export buttons.
import assert from 'node:assert/strict';
import { readFile, writeFile } from 'node:fs/promises';
import { resolve } from 'node:path';
import { inflateSync } from 'node:zlib';
import { invokeInPage } from './harness.mjs';

const open = (page, address, path) => page.goto(new URL(path, address).href, { waitUntil: 'networkidle' });
const shot = (page, artifacts, name) => page.screenshot({ path: resolve(artifacts, `${name}.png`), fullPage: true });

function card(page, caption) {
  return page.getByTestId('report-card').filter({ hasText: caption });
}

const monthNames = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'];

/** The trend labels from the month of `first` to the current one, as the command writes them (UTC). */
function monthLabelsSince(first) {
  const labels = [];
  const now = new Date();
  for (let d = new Date(Date.UTC(first.getUTCFullYear(), first.getUTCMonth(), 1)); d <= now; d.setUTCMonth(d.getUTCMonth() + 1)) {
    labels.push(`${monthNames[d.getUTCMonth()]} ${String(d.getUTCFullYear() % 100).padStart(2, '0')}`);
  }
  return labels;
}

async function saveCsv(page, expectedName) {
  const [csv] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: 'Export CSV' }).click()]);
  assert.equal(csv.suggestedFilename(), expectedName);
  const lines = (await readFile(await csv.path(), 'utf8')).split('\n');
  assert.equal(lines[0], '"Period","Fees collected","New students","Attendance marks"');
  return lines.slice(1).map((line) => JSON.parse(`[${line}]`));
}

/**
 * The one picture of a PDF as jsPDF writes it: the page size and the picture's
 * placement (points, origin at the bottom left) from the page's drawing
 * operators, and the picture's own bytes and filter.
 */
function pdfPicture(bytes) {
  const text = bytes.toString('latin1');
  const [, pageWidth, pageHeight] = text.match(/\/MediaBox \[0 0 ([\d.]+) ([\d.]+)\]/).map(Number);
  let placement = null;
  let image = null;
  for (const match of text.matchAll(/<<([^]*?)>>\s*stream\r?\n/g)) {
    const start = match.index + match[0].length;
    const data = bytes.subarray(start, text.indexOf('endstream', start));
    if (/\/Subtype \/Image/.test(match[1])) {
      image = { dictionary: match[1], data };
      continue;
    }
    const drawing = (/\/FlateDecode/.test(match[1]) ? inflateSync(data) : data).toString('latin1');
    const cm = drawing.match(/([\d.]+) 0 0 ([\d.]+) ([\d.]+) ([\d.]+) cm\s*\/I\d+ Do/);
    if (cm) placement = { width: Number(cm[1]), height: Number(cm[2]), x: Number(cm[3]), y: Number(cm[4]) };
  }
  assert.ok(placement && image, 'the PDF draws no picture');
  return { pageWidth, pageHeight, placement, image };
}

/**
 * The darkest channel value of the picture where the marked element lies on
 * screen (scaled as the picture is to the exported area): near white when the
 * element was left out of the picture.
 */
async function darkestWhere(page, jpeg, areaSelector, elementSelector) {
  return page.evaluate(async ({ data, areaSelector, elementSelector }) => {
    const image = new Image();
    image.src = `data:image/jpeg;base64,${data}`;
    await image.decode();
    const area = document.querySelector(areaSelector).getBoundingClientRect();
    const box = document.querySelector(elementSelector).getBoundingClientRect();
    const scale = image.naturalWidth / area.width;
    const canvas = document.createElement('canvas');
    canvas.width = image.naturalWidth;
    canvas.height = image.naturalHeight;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData((box.left - area.left) * scale, (box.top - area.top) * scale, box.width * scale, box.height * scale).data;
    let darkest = 255;
    for (let i = 0; i < pixels.length; i += 4) darkest = Math.min(darkest, pixels[i], pixels[i + 1], pixels[i + 2]);
    return darkest;
  }, { data: jpeg.toString('base64'), areaSelector, elementSelector });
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

        // The file named after thirty days holds the months of those thirty days.
        const thirtyDays = await saveCsv(page, 'school-reports-30d.csv');
        assert.deepEqual(thirtyDays.map((row) => row[0]), monthLabelsSince(new Date(Date.now() - 29 * 86_400_000)));
        assert.deepEqual(thirtyDays.at(-1).slice(1), ['0.00', '1', '0']);

        await page.getByRole('combobox', { name: 'Period' }).click();
        await page.getByRole('option', { name: 'Last 12 months' }).click();
        await page.getByText('Trend · Last 12 months').waitFor();
        await card(page, 'Fees collected').getByText('Last 12 months').waitFor();
        await page.getByRole('tab', { name: 'Attendance' }).click();
        await page.getByText('Attendance breakdown').waitFor();
        await shot(page, artifacts, 'reports-12m-attendance-1280');

        const now = new Date();
        const twelveMonths = await saveCsv(page, 'school-reports-12m.csv');
        assert.deepEqual(twelveMonths.map((row) => row[0]), monthLabelsSince(new Date(Date.UTC(now.getUTCFullYear() - 1, now.getUTCMonth(), 1))));
        assert.equal(twelveMonths.reduce((sum, row) => sum + Number(row[2]), 0), 1);

        const [pdf] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: 'Export PDF' }).click()]);
        assert.equal(pdf.suggestedFilename(), 'school-reports-12m.pdf');
        const bytes = await readFile(await pdf.path());
        assert.equal(bytes.subarray(0, 5).toString('latin1'), '%PDF-');
        assert.ok(bytes.length < 1024 * 1024, `the PDF weighs ${bytes.length} bytes`);
        const { pageWidth, pageHeight, placement, image } = pdfPicture(bytes);
        assert.match(image.dictionary, /\/DCTDecode/);
        const margin = (15 / 25.4) * 72 - 0.01;
        assert.ok(placement.width > pageWidth / 2, `a picture ${placement.width} pt wide is too small to read`);
        assert.ok(placement.x >= margin && placement.x + placement.width <= pageWidth - margin, JSON.stringify(placement));
        assert.ok(placement.y >= margin && placement.y + placement.height <= pageHeight - margin, JSON.stringify(placement));
        // The picture has the area's own shape: the whole area, nothing cut off.
        const area = await page.getByTestId('report-export-area').boundingBox();
        const shapes = [placement.width / placement.height, area.width / area.height];
        assert.ok(Math.abs(shapes[0] - shapes[1]) < 0.02 * shapes[1], `picture ${shapes[0]} vs area ${shapes[1]}`);
        await writeFile(resolve(artifacts, 'reports-12m-pdf-picture.jpg'), image.data);
        // The export buttons are grey icons on the white card; where they are
        // on screen the picture is blank.
        const darkest = await darkestWhere(page, image.data, '[data-testid="report-export-area"]', '[data-pdf-omit]');
        assert.ok(darkest > 225, `the export buttons show in the picture (darkest ${darkest})`);

        await page.setViewportSize({ width: 390, height: 844 });
        await shot(page, artifacts, 'reports-12m-390');
      } finally {
        await invokeInPage(page, 'auth_logout');
      }
    },
  },
];
