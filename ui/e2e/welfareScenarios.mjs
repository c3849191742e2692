// Student welfare end to end: an applicant is recorded, accepted and enrolled
// on /admissions and then found on /school; a class register is marked, a
// failed save keeps the marks, the next save stores them and the figures
// follow on /attendance; the five pages are shot.
import assert from 'node:assert/strict';
import { resolve } from 'node:path';
import { invokeInPage } from './harness.mjs';

const open = (page, address, path) => page.goto(new URL(path, address).href, { waitUntil: 'networkidle' });
const shot = (page, artifacts, name) => page.screenshot({ path: resolve(artifacts, `${name}.png`), fullPage: true });

/** The value under one of the figures: the caption's card holds it. */
const figure = (page, label) => page.locator('span.MuiTypography-caption', { hasText: new RegExp(`^${label}$`) }).locator('xpath=../..');

async function confirmIn(page, button) {
  await page.getByRole('dialog').getByRole('button', { name: button, exact: true }).click();
  await page.getByRole('dialog').waitFor({ state: 'detached' });
}

async function registerOwner(page, address, email) {
  await open(page, address, '/about');
  const registered = await invokeInPage(page, 'auth_register_owner', {
    email, password: 'a long owner pass', firstName: 'Rudo', companyName: 'Hill View',
  });
  assert.equal(registered.body.resolved, true, JSON.stringify(registered.body));
  return registered.body.value.user;
}

async function setDateFormat(page, companyId, dateFormat) {
  const saved = await invokeInPage(page, 'admin_update_org_cmd', { companyId, patch: { orgSettings: { dateFormat } } });
  assert.equal(saved.body.value?.success, true, JSON.stringify(saved.body));
}

export const welfareScenarios = [
  {
    name: 'the owner records an application, accepts it and enrols the applicant, who then appears on /school',
    slug: 'admissions-page',
    viewport: { width: 1280, height: 800 },
    async run({ page, address, artifacts }) {
      await registerOwner(page, address, 'registrar@hillview.test');
      try {
        await open(page, address, '/admissions');
        await page.getByRole('heading', { name: 'Admissions', level: 2 }).waitFor();
        await page.getByText('No applications yet. Add a new application to get started.').waitFor();

        await page.getByRole('button', { name: 'New application' }).click();
        const dialog = page.getByRole('dialog');
        await dialog.getByText('Pending', { exact: true }).waitFor();
        await dialog.getByLabel('First name').fill('Tumi');
        await dialog.getByLabel('Last name').fill('Banda');
        await dialog.getByLabel('Parent / guardian name').fill('Mr Banda');
        await dialog.getByLabel('Program / grade applied').fill('Grade 1');
        await dialog.getByRole('button', { name: 'Create pending' }).click();
        await dialog.waitFor({ state: 'detached' });
        const row = page.getByRole('row', { name: /Tumi Banda/ });
        await row.getByText('Pending', { exact: true }).waitFor();
        assert.match(await row.innerText(), /APP\d{6}[A-HJ-NP-Z]/);
        await figure(page, 'Pending').getByText('1', { exact: true }).waitFor();

        await row.getByRole('button', { name: 'Accept Tumi Banda' }).click();
        await confirmIn(page, 'Accept');
        await row.getByText('Accepted', { exact: true }).waitFor();
        await row.getByRole('button', { name: 'Enrol Tumi Banda' }).click();
        await confirmIn(page, 'Enrol');
        await row.getByText('Enrolled', { exact: true }).waitFor();
        assert.equal(await row.getByRole('button').count(), 0);
        await figure(page, 'Enrolled').getByText('1', { exact: true }).waitFor();
        await shot(page, artifacts, 'admissions-1280');

        await open(page, address, '/school');
        await page.getByRole('tab', { name: 'Directory' }).click();
        const student = page.getByRole('row', { name: /Tumi Banda/ });
        await student.waitFor();
        // The school core's number, like every other student's.
        assert.match(await student.innerText(), /ST\d{6}[A-HJ-NP-Z]/);
      } finally {
        await invokeInPage(page, 'auth_logout');
      }
    },
  },
  {
    name: 'the register by keyboard: one Tab stop per pupil, the arrows choose, and the focus comes back to Save after the save',
    slug: 'attendance-keyboard',
    viewport: { width: 1280, height: 800 },
    async run({ page, address }) {
      await registerOwner(page, address, 'keys@hillview.test');
      try {
        for (const [firstName, lastName] of [['Anesu', 'Moyo'], ['Chipo', 'Dube'], ['Tariro', 'Ncube']]) {
          const made = await invokeInPage(page, 'school_create_student_cmd', { input: { firstName, lastName, educationLevel: 'primary' } });
          assert.equal(made.body.value?.success, true, JSON.stringify(made.body));
        }
        await open(page, address, '/attendance');
        await page.getByRole('radiogroup', { name: 'Status of Anesu Moyo', exact: true }).waitFor();
        const groups = await page.getByRole('radiogroup').evaluateAll((found) => found.map((group) => group.getAttribute('aria-label')));
        assert.deepEqual([...groups].sort(), ['Status of Anesu Moyo', 'Status of Chipo Dube', 'Status of Tariro Ncube']);
        // Tab from the first pupil's chosen status lands on the next pupil's, not on the next chip.
        await page.getByRole('radiogroup', { name: groups[0], exact: true }).getByRole('radio', { name: 'Present' }).focus();
        await page.keyboard.press('Tab');
        const focused = () => page.evaluate(() => [document.activeElement?.closest('[role="radiogroup"]')?.getAttribute('aria-label') ?? null, document.activeElement?.textContent ?? null]);
        assert.deepEqual(await focused(), [groups[1], 'Present']);
        await page.keyboard.press('ArrowRight');
        await page.keyboard.press('ArrowRight');
        assert.deepEqual(await focused(), [groups[1], 'Late']);
        assert.equal(await page.getByRole('radiogroup', { name: groups[1], exact: true }).getByRole('radio', { checked: true }).innerText(), 'Late');

        const save = page.getByRole('button', { name: 'Save attendance' });
        await save.focus();
        await page.keyboard.press('Enter');
        await page.getByText(/^3 record\(s\) saved for /).waitFor();
        await page.waitForFunction(() => document.activeElement?.textContent === 'Save attendance');
        const stored = await invokeInPage(page, 'attendance_get_cmd', { filters: null });
        const statuses = (stored.body.value?.data ?? []).map((record) => record.status).sort();
        assert.deepEqual(statuses, ['late', 'present', 'present']);
      } finally {
        await invokeInPage(page, 'auth_logout');
      }
    },
  },
  {
    name: 'the owner marks a class register on /attendance, a failed save keeps the marks, the next stores them and the figures follow; the welfare pages are shot',
    slug: 'attendance-page',
    viewport: { width: 1280, height: 800 },
    async run({ page, address, artifacts }) {
      await registerOwner(page, address, 'teacher@hillview.test');
      try {
        const ids = [];
        for (const [firstName, lastName] of [['Anesu', 'Moyo'], ['Chipo', 'Dube']]) {
          const made = await invokeInPage(page, 'school_create_student_cmd', { input: { firstName, lastName, educationLevel: 'primary' } });
          assert.equal(made.body.value?.success, true, JSON.stringify(made.body));
          ids.push(made.body.value.data._id);
        }

        await open(page, address, '/attendance');
        await page.getByRole('heading', { name: 'Attendance', level: 2 }).waitFor();
        await figure(page, 'Term %').getByText('0%', { exact: true }).waitFor();
        const chipo = page.getByRole('radiogroup', { name: 'Status of Chipo' });
        await chipo.getByRole('radio', { name: 'Absent' }).click();
        // The first save is answered with a failure: its text shows and the
        // register keeps the mark, so the second save stores it.
        await page.route('**/__oak/invoke', (route) => {
          if (route.request().postDataJSON()?.command !== 'attendance_bulk_upsert_cmd') return route.fallback();
          return route.fulfill({ contentType: 'application/json', body: JSON.stringify({ resolved: true, value: { success: false, error: 'The register could not be stored' } }) });
        });
        await page.getByRole('button', { name: 'Save attendance' }).click();
        await page.getByText('The register could not be stored', { exact: true }).waitFor();
        await page.unroute('**/__oak/invoke');
        await page.waitForLoadState('networkidle');
        assert.equal(await chipo.getByRole('radio', { checked: true }).innerText(), 'Absent');
        await page.getByRole('button', { name: 'Save attendance' }).click();
        await page.getByText(/^2 record\(s\) saved for \d{2}\/\d{2}\/\d{4}\.$/).waitFor();
        await figure(page, 'Present').getByText('1', { exact: true }).waitFor();
        await figure(page, 'Absent').getByText('1', { exact: true }).waitFor();
        await figure(page, 'Term %').getByText('50%', { exact: true }).waitFor();
        await shot(page, artifacts, 'attendance-1280');

        // One record of each other welfare module, then the pages as they show them.
        const records = [
          ['discipline_create_cmd', { studentId: ids[0], description: 'Late to assembly', type: 'detention' }],
          ['health_create_cmd', { studentId: ids[1], title: 'Headache', provider: 'School nurse' }],
          ['security_create_cmd', { kind: 'visitor', visitorName: 'Mrs Dube', purpose: 'Meeting' }],
        ];
        for (const [command, input] of records) {
          const made = await invokeInPage(page, command, { input });
          assert.equal(made.body.value?.success, true, JSON.stringify(made.body));
        }
        for (const [path, text] of [['/discipline', 'Late to assembly'], ['/health', 'Headache'], ['/security', 'Mrs Dube']]) {
          await open(page, address, path);
          await page.getByText(text, { exact: true }).first().waitFor();
          await shot(page, artifacts, `${path.slice(1)}-1280`);
        }
        await figure(page, 'Visitors').getByText('1', { exact: true }).waitFor();
      } finally {
        await invokeInPage(page, 'auth_logout');
      }
    },
  },
  {
    name: 'the welfare pages write their dates in the school\'s date format, and follow a change of it',
    slug: 'welfare-dates',
    viewport: { width: 1280, height: 800 },
    async run({ page, address }) {
      const owner = await registerOwner(page, address, 'dates@hillview.test');
      try {
        const made = await invokeInPage(page, 'school_create_student_cmd', { input: { firstName: 'Anesu', lastName: 'Moyo' } });
        assert.equal(made.body.value?.success, true, JSON.stringify(made.body));
        const records = [
          ['discipline_create_cmd', { studentId: made.body.value.data._id, description: 'Late to assembly', type: 'detention', incidentDate: '2026-03-04' }],
          ['security_create_cmd', { kind: 'visitor', visitorName: 'Mrs Dube', purpose: 'Meeting', eventAt: '2026-03-04T11:00:00.000Z' }],
        ];
        for (const [command, input] of records) {
          const stored = await invokeInPage(page, command, { input });
          assert.equal(stored.body.value?.success, true, JSON.stringify(stored.body));
        }
        // 4 March 2026, first as DD/MM/YYYY, then as MM/DD/YYYY.
        for (const [dateFormat, day] of [['dmy', '04/03/2026'], ['mdy', '03/04/2026']]) {
          await setDateFormat(page, owner.companyId, dateFormat);
          await open(page, address, '/discipline');
          await page.getByRole('row', { name: /Late to assembly/ }).getByRole('cell', { name: day, exact: true }).waitFor();
          await open(page, address, '/security');
          await page.getByRole('row', { name: /Mrs Dube/ }).getByRole('cell', { name: new RegExp(`^${day} \\d{2}:\\d{2}$`) }).waitFor();
        }
      } finally {
        await invokeInPage(page, 'auth_logout');
      }
    },
  },
];
