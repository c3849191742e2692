// The pages as a school uses them: failures shown with their own text, a
// delete that names the student, figures that follow each change, a large
// directory that stays quick, and every built page at the window's size and
// at phone width (the screenshots are this run's artefacts).
import assert from 'node:assert/strict';
import { resolve } from 'node:path';
import { invokeInPage, okInPage } from './harness.mjs';

const open = (page, address, path) => page.goto(new URL(path, address).href, { waitUntil: 'networkidle' });
const shot = (page, artifacts, name) => page.screenshot({ path: resolve(artifacts, `${name}.png`), fullPage: true });

async function registerOwner(page, address, email) {
  await open(page, address, '/about');
  const registered = await invokeInPage(page, 'auth_register_owner', {
    email, password: 'a long owner pass', firstName: 'Rudo', companyName: 'Hill View',
  });
  assert.equal(registered.body.resolved, true, JSON.stringify(registered.body));
}

/**
 * Enrols the students numbered `from` to `to` (not included): the first through the enrolment command, the rest
 * as copies of its stored record written in one import, so filling the directory costs one write, not one per
 * student. Each carries its own number: the generated numbers are not what this measures.
 */
async function enrolMany(page, from, to) {
  const number = (i) => `SZ${String(i).padStart(6, '0')}`;
  const first = await okInPage(page, 'school_create_student_cmd', {
    input: { firstName: `Pupil${from}`, lastName: 'Moyo', educationLevel: 'primary', studentNumber: number(from) },
  });
  const rest = [];
  for (let i = from + 1; i < to; i += 1) {
    const _id = `${first._id.slice(0, 16)}${i.toString(16).padStart(8, '0')}`;
    rest.push({ ...first, _id, firstName: `Pupil${i}`, studentNumber: number(i) });
  }
  const { imported } = await okInPage(page, 'database_import_local_cmd', { payload: { school_students: rest } });
  assert.equal(imported, rest.length);
}

const figure = (page, label) => page.locator('div', { has: page.getByText(label, { exact: true }) }).filter({ hasText: /^\D*\d+$/ }).last();

async function expectFigure(page, label, value) {
  await figure(page, label).getByText(String(value), { exact: true }).waitFor();
}

/** The whole page fits the window's width: nothing pushed off to the right. */
async function assertNoSidewaysScroll(page, where) {
  const { scrollWidth, innerWidth } = await page.evaluate(() => ({ scrollWidth: document.documentElement.scrollWidth, innerWidth: window.innerWidth }));
  assert.ok(scrollWidth <= innerWidth, `${where}: page is ${scrollWidth} px wide in a ${innerWidth} px window`);
}

async function assertInsideWindow(page, locator, where) {
  const box = await locator.boundingBox();
  const width = page.viewportSize().width;
  assert.ok(box && box.x >= 0 && box.x + box.width <= width, `${where} is off-screen: ${JSON.stringify(box)} in ${width} px`);
}

const builtPages = [
  ['dashboard', '/dashboard', (page) => page.getByText('Jump to a module')],
  ['school', '/school', (page) => page.getByRole('heading', { name: 'Student management' })],
  ['fees', '/fees', (page) => page.getByRole('heading', { name: 'Fee management' })],
  ['profile', '/profile', (page) => page.getByRole('button', { name: 'Save profile' })],
  ['audit', '/audit', (page) => page.getByText('Compliance health')],
  ['settings', '/settings', (page) => page.getByText('Offline Settings')],
];

export const pagesScenarios = [
  {
    name: 'a failing enrolment shows its text, a delete names the student and the figures on /school follow each change',
    slug: 'school-feedback',
    async run({ page, address, artifacts }) {
      await registerOwner(page, address, 'feedback@hillview.test');
      await open(page, address, '/school');
      await page.getByRole('heading', { name: 'Student management' }).waitFor();
      await expectFigure(page, 'Total students', 0);

      await page.getByRole('tab', { name: 'Classes' }).click();
      await page.getByText('No classes for Primary yet. Use starter templates or add manually.').waitFor();
      await page.getByRole('button', { name: 'Add', exact: true }).click();
      await page.getByText('Enter a class name').waitFor();
      await page.getByLabel('Class name').fill('Grade 3 Green');
      await page.getByRole('button', { name: 'Add', exact: true }).click();
      await page.getByRole('cell', { name: 'Grade 3 Green', exact: true }).waitFor();
      await expectFigure(page, 'Classes', 1);

      await page.getByRole('tab', { name: 'Directory' }).click();
      await page.getByText('No students yet. Add your first enrolment.').waitFor();
      await page.getByRole('button', { name: 'Enrol learner' }).click();
      let dialog = page.getByRole('dialog');
      await dialog.getByLabel('First name').fill('Anesu');
      await dialog.getByLabel('Last name').fill('Moyo');
      await dialog.getByLabel('Date of birth').fill('2999-01-01');
      await dialog.getByText('Date of birth cannot be in the future').waitFor();
      await dialog.getByLabel('Date of birth').fill('2016-03-01');
      await dialog.getByRole('button', { name: 'Add student' }).click();
      await dialog.waitFor({ state: 'detached' });
      await page.getByRole('alert').getByText('Student enrolled').waitFor();
      await page.getByRole('row', { name: /Anesu Moyo/ }).waitFor();
      await expectFigure(page, 'Total students', 1);
      await expectFigure(page, 'Active', 1);

      await page.getByPlaceholder('Search by name, number, class…').fill('nobody');
      await page.getByText('No students match this search or status.').waitFor();
      await page.getByPlaceholder('Search by name, number, class…').fill('');

      await page.getByRole('button', { name: 'Delete Anesu Moyo' }).click();
      const confirm = page.getByRole('dialog');
      assert.match(await confirm.innerText(), /Remove Anesu Moyo \(ST\d{6}[A-Z]\)\? This cannot be undone\./);
      await shot(page, artifacts, 'school-confirm-delete');
      await confirm.getByRole('button', { name: 'Remove' }).click();
      await page.getByText('No students yet. Add your first enrolment.').waitFor();
      await expectFigure(page, 'Total students', 0);

      // The session ends while the dialog is open: the save fails and says why, in the dialog.
      await page.getByRole('button', { name: 'Enrol learner' }).click();
      dialog = page.getByRole('dialog');
      await dialog.getByLabel('First name').fill('Tariro');
      await dialog.getByLabel('Last name').fill('Dube');
      await invokeInPage(page, 'auth_logout');
      await dialog.getByRole('button', { name: 'Add student' }).click();
      await dialog.getByRole('alert').getByText('Not signed in').waitFor();
      await shot(page, artifacts, 'school-failed-enrolment');
    },
  },
  {
    name: 'the directory answers with 500 and 5,000 students',
    slug: 'directory-size',
    async run({ page, address, artifacts }) {
      await registerOwner(page, address, 'size@hillview.test');
      let enrolled = 0;
      try {
        for (const size of [500, 5000]) {
          await enrolMany(page, enrolled, size);
          enrolled = size;
          await open(page, address, '/school');
          await expectFigure(page, 'Total students', size);
          const started = Date.now();
          await page.getByRole('tab', { name: 'Directory' }).click();
          await page.getByRole('row', { name: /Pupil\d+ Moyo/ }).first().waitFor({ timeout: 60000 });
          const shown = Date.now() - started;
          const searchStarted = Date.now();
          await page.getByPlaceholder('Search by name, number, class…').fill(`pupil${size - 1}`);
          await page.getByRole('row', { name: new RegExp(`Pupil${size - 1} Moyo`) }).waitFor();
          const searched = Date.now() - searchStarted;
          assert.equal(await page.getByRole('row').count(), 2);
          const readStarted = Date.now();
          await invokeInPage(page, 'school_get_students_cmd', { filters: null });
          const read = Date.now() - readStarted;
          console.log(`     directory with ${size} students: rows visible ${shown} ms after the tab click (the list command alone: ${read} ms), search answered in ${searched} ms`);
          await shot(page, artifacts, `school-directory-${size}`);
        }
      } finally {
        await invokeInPage(page, 'auth_logout');
      }
    },
  },
  ...[
    { width: 1280, height: 800 },
    { width: 390, height: 844 },
  ].map((viewport) => ({
    name: `every built page holds together at ${viewport.width} × ${viewport.height}`,
    slug: `built-pages-${viewport.width}`,
    viewport,
    async run({ page, address, artifacts }) {
      await open(page, address, '/sign-in');
      await page.getByRole('heading').first().waitFor();
      await assertNoSidewaysScroll(page, '/sign-in');
      await shot(page, artifacts, `layout-${viewport.width}-sign-in`);
      await open(page, address, '/sign-up');
      await page.getByRole('heading').first().waitFor();
      await assertNoSidewaysScroll(page, '/sign-up');
      await shot(page, artifacts, `layout-${viewport.width}-sign-up`);

      await registerOwner(page, address, `layout${viewport.width}@hillview.test`);
      try {
        await invokeInPage(page, 'school_create_student_cmd', {
          input: { firstName: 'Nokuthula', lastName: 'Mahlangu-Chikwanha', educationLevel: 'primary', guardianName: 'Mrs Mahlangu', guardianPhone: '+263 77 123 4567' },
        });
        for (const [name, path, ready] of builtPages) {
          await open(page, address, path);
          await ready(page).waitFor();
          await assertNoSidewaysScroll(page, path);
          await shot(page, artifacts, `layout-${viewport.width}-${name}`);
        }

        await open(page, address, '/dashboard');
        await page.getByText('Fees collected today').waitFor();
        for (const label of ['Fees collected today', 'Classes / programmes', 'Teachers / lecturers']) {
          const card = page.locator('.MuiCard-root', { hasText: label }).first();
          const text = await card.getByText(label).boundingBox();
          const icon = await card.locator('svg').first().boundingBox();
          const apart = text.x + text.width <= icon.x || text.y + text.height <= icon.y;
          assert.ok(apart, `"${label}" runs under its icon: ${JSON.stringify({ text, icon })}`);
          const lines = await card.getByText(label).evaluate((node) => {
            const words = node.textContent.split(' ').length;
            return { words, lines: Math.round(node.getBoundingClientRect().height / parseFloat(getComputedStyle(node).lineHeight)) };
          });
          assert.ok(lines.lines <= lines.words, `"${label}" breaks inside a word`);
        }

        await open(page, address, '/school');
        await page.getByRole('tab', { name: 'Directory' }).click();
        const row = page.getByRole('row', { name: /Nokuthula/ });
        await row.waitFor();
        await assertNoSidewaysScroll(page, '/school directory');
        await assertInsideWindow(page, row.getByText('Active'), 'the status');
        await assertInsideWindow(page, row.getByRole('button', { name: /Edit/ }), 'the edit button');
        await assertInsideWindow(page, row.getByRole('button', { name: /Delete/ }), 'the delete button');
        await shot(page, artifacts, `layout-${viewport.width}-school-directory`);
        for (const tab of ['Classes', 'Settings', 'Reminders']) {
          await page.getByRole('tab', { name: tab }).click();
          await assertNoSidewaysScroll(page, `/school ${tab}`);
          await shot(page, artifacts, `layout-${viewport.width}-school-${tab.toLowerCase()}`);
        }
      } finally {
        await invokeInPage(page, 'auth_logout');
      }
    },
  })),
];
