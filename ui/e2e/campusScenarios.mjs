// Campus services end to end: a book lent and returned with a fine on
// /library, a bed allocated on /hostel, an announcement published on
// /communications and seen on /notifications; the seven pages are shot.
import assert from 'node:assert/strict';
import { resolve } from 'node:path';
import { invokeInPage } from './harness.mjs';

const open = (page, address, path) => page.goto(new URL(path, address).href, { waitUntil: 'networkidle' });
const shot = (page, artifacts, name) => page.screenshot({ path: resolve(artifacts, `${name}.png`), fullPage: true });

async function expectFigure(page, label, value) {
  const card = page.locator('span.MuiTypography-caption', { hasText: new RegExp(`^${label}$`) }).locator('xpath=../..');
  await card.getByText(value, { exact: true }).waitFor();
}

async function choose(page, dialog, field, option) {
  await dialog.getByRole('combobox', { name: field }).click();
  await page.getByRole('option', { name: option }).click();
}

async function ok(page, command, args) {
  const answer = await invokeInPage(page, command, args);
  assert.equal(answer.body.value?.success, true, JSON.stringify(answer.body));
  return answer.body.value.data;
}

export const campusScenarios = [
  {
    name: 'the owner lends and returns a book, allocates a bed and publishes an announcement that shows on /notifications',
    slug: 'campus-pages',
    viewport: { width: 1280, height: 800 },
    async run({ page, address, artifacts }) {
      // Deletes, check-outs and publishing ask first; the owner agrees.
      page.on('dialog', (dialog) => void dialog.accept());
      await open(page, address, '/about');
      const registered = await invokeInPage(page, 'auth_register_owner', {
        email: 'warden@hillview.test', password: 'a long owner pass', firstName: 'Tendai', companyName: 'Hill View',
      });
      assert.equal(registered.body.resolved, true, JSON.stringify(registered.body));
      try {
        await ok(page, 'school_create_student_cmd', {
          input: { firstName: 'Anesu', lastName: 'Moyo', educationLevel: 'primary', studentNumber: 'ST000123' },
        });
        await ok(page, 'library_create_book_cmd', { input: { title: 'Atlas of Africa', copies: 2, category: 'Geography' } });

        await open(page, address, '/library');
        await page.getByRole('heading', { name: 'Library', level: 2 }).waitFor();
        await page.getByRole('row', { name: /Atlas of Africa/ }).waitFor();
        await expectFigure(page, 'Available copies', '2');
        await page.getByRole('tab', { name: 'Loans' }).click();
        await page.getByText('No loans yet.').waitFor();
        await page.getByRole('button', { name: 'Issue loan' }).click();
        let dialog = page.getByRole('dialog');
        await choose(page, dialog, 'Book', 'Atlas of Africa (2 available)');
        await choose(page, dialog, 'Student', 'Anesu Moyo (ST000123)');
        await dialog.getByRole('button', { name: 'Issue' }).click();
        await dialog.waitFor({ state: 'detached' });
        const loan = page.getByRole('row', { name: /Atlas of Africa/ });
        await loan.getByText('Active', { exact: true }).waitFor();
        await expectFigure(page, 'Available copies', '1');
        await loan.getByRole('button', { name: 'Return' }).click();
        dialog = page.getByRole('dialog');
        await dialog.getByLabel('Fine (optional)').fill('2.5');
        await dialog.getByRole('button', { name: 'Confirm return' }).click();
        await dialog.waitFor({ state: 'detached' });
        await loan.getByText('Returned', { exact: true }).waitFor();
        assert.match(await loan.innerText(), /\$2\.50/);
        await expectFigure(page, 'Available copies', '2');
        await expectFigure(page, 'Overdue fines', '$2.50');
        await shot(page, artifacts, 'library-loans-1280');

        await ok(page, 'hostel_create_room_cmd', { input: { hostelName: 'East wing', roomNumber: '12', capacity: 2 } });
        await open(page, address, '/hostel');
        await page.getByRole('heading', { name: 'Hostel management', level: 2 }).waitFor();
        await page.getByRole('row', { name: /East wing/ }).getByText('0/2').waitFor();
        await page.getByRole('tab', { name: 'Residents' }).click();
        await page.getByRole('button', { name: 'Allocate student' }).click();
        dialog = page.getByRole('dialog');
        await choose(page, dialog, 'Room', 'East wing · 12 (2 beds free)');
        await choose(page, dialog, 'Student', 'Anesu Moyo (ST000123)');
        await dialog.getByRole('button', { name: 'Allocate' }).click();
        await dialog.waitFor({ state: 'detached' });
        await page.getByRole('row', { name: /Anesu Moyo/ }).getByText('Active', { exact: true }).waitFor();
        await expectFigure(page, 'Residents', '1');
        await expectFigure(page, 'Occupancy', '50%');
        await shot(page, artifacts, 'hostel-residents-1280');

        await open(page, address, '/communications');
        await page.getByRole('heading', { name: 'Communications', level: 2 }).waitFor();
        await page.getByRole('button', { name: 'New announcement' }).click();
        dialog = page.getByRole('dialog');
        await dialog.getByLabel('Title').fill('Sports day on Friday');
        await dialog.getByLabel('Message body').fill('Bring your house colours.');
        await dialog.getByRole('button', { name: 'Save' }).click();
        await dialog.waitFor({ state: 'detached' });
        const announcement = page.getByRole('row', { name: /Sports day on Friday/ });
        await announcement.getByText('Draft', { exact: true }).waitFor();
        await announcement.getByRole('button', { name: 'Publish' }).click();
        await announcement.getByText('Published', { exact: true }).waitFor();
        await expectFigure(page, 'Published / sent', '1');
        await shot(page, artifacts, 'communications-1280');

        await open(page, address, '/notifications');
        const published = page.getByRole('row', { name: /Sports day on Friday/ });
        await published.waitFor();
        assert.match(await published.innerText(), /Bring your house colours\.[\s\S]*All[\s\S]*\d{2}\/\d{2}\/\d{4} \d{2}:\d{2}/);
        await shot(page, artifacts, 'notifications-1280');

        for (const [path, heading] of [['/transport', 'Transport'], ['/graduation', 'Graduation'], ['/alumni', 'Alumni']]) {
          await open(page, address, path);
          await page.getByRole('heading', { name: heading, exact: true, level: 2 }).waitFor();
          await shot(page, artifacts, `${path.slice(1)}-1280`);
        }
        await open(page, address, '/library');
        await shot(page, artifacts, 'library-catalogue-1280');
      } finally {
        await invokeInPage(page, 'auth_logout');
      }
    },
  },
];
