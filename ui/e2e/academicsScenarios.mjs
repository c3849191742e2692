// The academic pages end to end: an assessment is scheduled and a score
// entered and graded on /exams, a clashing lesson on /timetable is refused
// with the native side's message in the dialog's alert, and the four pages
// are shot.
import assert from 'node:assert/strict';
import { resolve } from 'node:path';
import { invokeInPage } from './harness.mjs';

const open = (page, address, path) => page.goto(new URL(path, address).href, { waitUntil: 'networkidle' });
const shot = (page, artifacts, name) => page.screenshot({ path: resolve(artifacts, `${name}.png`), fullPage: true });

async function choose(page, dialog, field, option) {
  await dialog.getByRole('combobox', { name: field }).click();
  await page.getByRole('option', { name: option }).click();
}

async function addSlot(page, teacher) {
  await page.getByRole('button', { name: 'Add slot' }).click();
  const dialog = page.getByRole('dialog');
  await choose(page, dialog, 'Class', 'Form 1A');
  await dialog.getByLabel('Teacher').fill(teacher);
  await dialog.getByRole('button', { name: 'Save' }).click();
  return dialog;
}

export const academicsScenarios = [
  {
    name: 'the owner schedules an assessment and grades a score on /exams, and a clash on /timetable is refused',
    slug: 'academic-pages',
    viewport: { width: 1280, height: 800 },
    async run({ page, address, artifacts }) {
      await open(page, address, '/about');
      const registered = await invokeInPage(page, 'auth_register_owner', {
        email: 'head@marula.test', password: 'a long owner pass', firstName: 'Tari', companyName: 'Marula High',
      });
      assert.equal(registered.body.resolved, true, JSON.stringify(registered.body));
      try {
        const klass = await invokeInPage(page, 'school_create_class_cmd', { input: { name: 'Form 1A', educationLevel: 'primary' } });
        assert.equal(klass.body.value?.success, true, JSON.stringify(klass.body));
        const classId = klass.body.value.data._id;
        const enrolled = await invokeInPage(page, 'school_create_student_cmd', {
          input: { firstName: 'Anesu', lastName: 'Moyo', educationLevel: 'primary', studentNumber: 'ST000321', classId, status: 'active' },
        });
        assert.equal(enrolled.body.value?.success, true, JSON.stringify(enrolled.body));

        await open(page, address, '/exams');
        await page.getByRole('heading', { name: 'Exams & results' }).waitFor();
        await page.getByText('No assessments yet. Create a test, CA, or exam.').waitFor();
        await page.getByRole('button', { name: 'New assessment' }).click();
        let dialog = page.getByRole('dialog');
        await dialog.getByLabel('Title').fill('  Term test  ');
        await choose(page, dialog, 'Kind', 'Test');
        await dialog.getByLabel('Max score').fill('80');
        await dialog.getByRole('button', { name: 'Save' }).click();
        await dialog.waitFor({ state: 'detached' });
        const assessment = page.getByRole('row', { name: /Term test/ });
        await assessment.getByText('Scheduled', { exact: true }).waitFor();

        await page.getByRole('tab', { name: 'Results' }).click();
        await page.getByText('No results yet. Enter scores against an assessment.').waitFor();
        await page.getByRole('button', { name: 'Enter score' }).click();
        dialog = page.getByRole('dialog');
        await choose(page, dialog, 'Exam', 'Term test');
        await choose(page, dialog, 'Student', 'Anesu Moyo (ST000321)');
        await dialog.getByLabel('Score').fill('60');
        await dialog.getByRole('button', { name: 'Save' }).click();
        await dialog.waitFor({ state: 'detached' });
        const result = page.getByRole('row', { name: /Anesu Moyo/ });
        await result.waitFor();
        // 60 of 80 is 75 %: a B on the letter scale.
        assert.match(await result.innerText(), /ST000321\s+Term test\s+60\/80\s+B/);
        await shot(page, artifacts, 'exams-results-1280');

        await open(page, address, '/timetable');
        await page.getByRole('heading', { name: 'Timetables' }).waitFor();
        await page.getByText('No timetable slots yet. Add a period for a class.').waitFor();
        dialog = await addSlot(page, 'Mr Dube');
        await dialog.waitFor({ state: 'detached' });
        await page.getByRole('row', { name: /Form 1A/ }).waitFor();
        dialog = await addSlot(page, 'Mrs Ncube');
        await dialog.getByRole('alert').getByText('Class already has a lesson in this period').waitFor();
        await shot(page, artifacts, 'timetable-clash-1280');
        await dialog.getByRole('button', { name: 'Cancel' }).click();
        assert.equal(await page.getByRole('row', { name: /Form 1A/ }).count(), 1);

        await open(page, address, '/academics');
        await page.getByRole('heading', { name: 'Academic structure' }).waitFor();
        await page.getByRole('button', { name: 'New subject' }).click();
        dialog = page.getByRole('dialog');
        await dialog.getByLabel('Name').fill('Mathematics');
        await dialog.getByRole('button', { name: 'Save' }).click();
        await dialog.waitFor({ state: 'detached' });
        await page.getByRole('row', { name: /Mathematics/ }).waitFor();
        await shot(page, artifacts, 'academics-1280');

        await open(page, address, '/lms');
        await page.getByRole('heading', { name: 'Learning management' }).waitFor();
        await page.getByText('No LMS items yet. Create a course, assignment, or quiz.').waitFor();
        await shot(page, artifacts, 'lms-1280');
      } finally {
        await invokeInPage(page, 'auth_logout');
      }
    },
  },
];
