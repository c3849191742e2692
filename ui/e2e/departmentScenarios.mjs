// A school's staff with one department each do their own job: a librarian
// lends a book and a teacher takes a register, each reading the student list
// with their own key; and the dashboard's area cards show what the areas'
// own pages show.
import assert from 'node:assert/strict';
import { resolve } from 'node:path';
import { invokeInPage, okInPage as ok } from './harness.mjs';

const open = (page, address, path) => page.goto(new URL(path, address).href, { waitUntil: 'networkidle' });
const shot = (page, artifacts, name) => page.screenshot({ path: resolve(artifacts, `${name}.png`), fullPage: true });

const signIn = (page, identifier, password) => ok(page, 'auth_login', { identifier, password });

async function choose(page, dialog, field, option) {
  await dialog.getByRole('combobox', { name: field }).click();
  await page.getByRole('option', { name: option }).click();
}

/** The figure under a page's caption (the area pages' figure cards). */
const pageFigure = (page, label) => page.locator('span.MuiTypography-caption', { hasText: new RegExp(`^${label}$`) }).locator('xpath=../..');
/** The value of one of the dashboard's cards. */
const dashboardCard = (page, label) => page.locator('.MuiCard-root', { has: page.getByText(label, { exact: true }) }).locator('.MuiTypography-h5');

export const departmentScenarios = [
  {
    name: 'a librarian granted only the library lends a book, and a teacher granted only attendance takes a register',
    slug: 'department-staff',
    viewport: { width: 1280, height: 800 },
    async run({ page, address, artifacts }) {
      await open(page, address, '/about');
      const owner = (await ok(page, 'auth_register_owner', { email: 'kopje.head@kopje.test', password: 'a long owner pass', firstName: 'Rudo', companyName: 'Kopje School' })).user;
      await ok(page, 'school_create_student_cmd', { input: { firstName: 'Anesu', lastName: 'Moyo', educationLevel: 'primary', studentNumber: 'ST260001A' } });
      await ok(page, 'library_create_book_cmd', { input: { title: 'Atlas of Africa', copies: 2 } });
      await ok(page, 'auth_logout');
      const staff = [
        ['kopje.library@kopje.test', 'Farai', 'Chari', ['library']],
        ['kopje.teacher@kopje.test', 'Chipo', 'Dube', ['attendance']],
      ];
      for (const [email, firstName, lastName] of staff) {
        await ok(page, 'auth_register_join', { email, password: 'a long member pass', firstName, lastName, companyId: owner.companyId, companyName: 'Kopje School', ownerId: owner.id });
        await ok(page, 'auth_logout');
      }
      await signIn(page, 'kopje.head@kopje.test', 'a long owner pass');
      for (const request of await ok(page, 'join_requests_get_for_current_org_cmd')) {
        await ok(page, 'join_requests_approve_cmd', { requestId: request._id });
        const [, , , modules] = staff.find(([email]) => email === request.userEmail);
        await ok(page, 'users_update_allowed_modules_cmd', { input: { userId: request.userId, allowedModules: modules } });
      }
      // The approval kept the names the requests carried.
      const names = (await ok(page, 'users_get_members_cmd')).map((member) => member.fullName).sort();
      assert.deepEqual(names, ['Chipo Dube', 'Farai Chari', 'Rudo']);
      await ok(page, 'auth_logout');

      try {
        await signIn(page, 'kopje.library@kopje.test', 'a long member pass');
        await open(page, address, '/library');
        await page.getByRole('heading', { name: 'Library', level: 2 }).waitFor();
        await page.getByRole('tab', { name: 'Loans' }).click();
        await page.getByRole('button', { name: 'Issue loan' }).click();
        const dialog = page.getByRole('dialog');
        await choose(page, dialog, 'Book', 'Atlas of Africa (2 available)');
        await choose(page, dialog, 'Student', 'Anesu Moyo (ST260001A)');
        await dialog.getByRole('button', { name: 'Issue' }).click();
        await dialog.waitFor({ state: 'detached' });
        await page.getByRole('row', { name: /Atlas of Africa/ }).getByText('Active', { exact: true }).waitFor();
        assert.equal(await page.getByText(/Access denied/).count(), 0, 'the library page shows a refusal');
        await shot(page, artifacts, 'department-librarian-loan');
        // Reading the list is all the library key gives: students stay the school core's.
        const write = await invokeInPage(page, 'school_create_student_cmd', { input: { firstName: 'X', lastName: 'Y' } });
        assert.equal(write.body.value?.error, 'Access denied: you are not assigned the school module');
        await ok(page, 'auth_logout');

        await signIn(page, 'kopje.teacher@kopje.test', 'a long member pass');
        await open(page, address, '/attendance');
        await page.getByRole('heading', { name: 'Attendance', level: 2 }).waitFor();
        await page.getByRole('radiogroup', { name: 'Status of Anesu' }).getByRole('radio', { name: 'Absent' }).click();
        await page.getByRole('button', { name: 'Save attendance' }).click();
        await page.getByText(/^1 record\(s\) saved for \d{2}\/\d{2}\/\d{4}\.$/).waitFor();
        assert.equal(await page.getByText(/Access denied/).count(), 0, 'the attendance page shows a refusal');
        await shot(page, artifacts, 'department-teacher-register');
      } finally {
        await invokeInPage(page, 'auth_logout');
      }
    },
  },
  {
    name: "the dashboard's exam, library, hostel and transport cards show the figures of the areas' own pages",
    slug: 'department-dashboard',
    viewport: { width: 1280, height: 800 },
    async run({ page, address, artifacts }) {
      await open(page, address, '/about');
      await ok(page, 'auth_register_owner', { email: 'figures@kopje.test', password: 'a long owner pass', firstName: 'Rudo', companyName: 'Kopje Figures' });
      try {
        const student = await ok(page, 'school_create_student_cmd', { input: { firstName: 'Anesu', lastName: 'Moyo', educationLevel: 'primary' } });
        const book = await ok(page, 'library_create_book_cmd', { input: { title: 'Atlas of Africa', copies: 2 } });
        await ok(page, 'library_create_loan_cmd', { input: { bookId: book._id, borrowerId: student._id, borrowerName: 'Anesu Moyo', dueDate: '2099-01-01' } });
        const room = await ok(page, 'hostel_create_room_cmd', { input: { hostelName: 'East wing', roomNumber: '12', capacity: 4 } });
        await ok(page, 'hostel_create_allocation_cmd', { input: { roomId: room._id, studentId: student._id } });
        const route = await ok(page, 'transport_create_route_cmd', { input: { name: 'Borrowdale loop' } });
        await ok(page, 'transport_create_allocation_cmd', { input: { routeId: route._id, studentId: student._id } });
        for (const title of ['Maths test', 'Science test']) {
          await ok(page, 'exams_create_cmd', { input: { title, kind: 'test', examDate: '2099-01-01' } });
        }

        const pages = [
          ['/exams', 'Upcoming', 'Upcoming exams'],
          ['/library', 'Active loans', 'Library loans'],
          ['/hostel', 'Occupancy', 'Hostel occupancy'],
          ['/transport', 'Students', 'Transport status'],
        ];
        const expected = {};
        for (const [path, caption, card] of pages) {
          await open(page, address, path);
          // The figure is read once it has loaded: every one of them holds a digit.
          const figure = pageFigure(page, caption).locator('.MuiTypography-h5, .MuiTypography-h4, .MuiTypography-h6').first();
          await figure.filter({ hasText: /\d/ }).waitFor();
          const value = (await figure.innerText()).trim();
          assert.notEqual(value, '0', `${path} shows no ${caption}`);
          expected[card] = value;
        }
        await open(page, address, '/dashboard');
        for (const [card, value] of Object.entries(expected)) {
          await dashboardCard(page, card).getByText(value, { exact: true }).waitFor();
        }
        await shot(page, artifacts, 'department-dashboard-cards');
      } finally {
        await invokeInPage(page, 'auth_logout');
      }
    },
  },
];

/** A refused save is shown in the dialog that made it, beside its buttons, never in a browser alert. */
export const refusalScenarios = [
  {
    name: 'a second bed for a student already housed is refused inside the allocation dialog, next to Allocate',
    slug: 'refusal-second-bed',
    viewport: { width: 1280, height: 800 },
    async run({ page, address, artifacts }) {
      const alerts = [];
      page.on('dialog', (dialog) => {
        alerts.push(dialog.message());
        void dialog.dismiss();
      });
      await open(page, address, '/about');
      await ok(page, 'auth_register_owner', { email: 'warden@msasa.test', password: 'a long owner pass', firstName: 'Tendai', companyName: 'Msasa Hostel' });
      try {
        const student = await ok(page, 'school_create_student_cmd', { input: { firstName: 'Anesu', lastName: 'Moyo', educationLevel: 'primary', studentNumber: 'ST260321B' } });
        const room = await ok(page, 'hostel_create_room_cmd', { input: { hostelName: 'East wing', roomNumber: '12', capacity: 4 } });
        await ok(page, 'hostel_create_allocation_cmd', { input: { roomId: room._id, studentId: student._id } });

        await open(page, address, '/hostel');
        await page.getByRole('tab', { name: 'Residents' }).click();
        await page.getByRole('button', { name: 'Allocate student' }).click();
        const dialog = page.getByRole('dialog');
        await choose(page, dialog, 'Room', /East wing · 12/);
        await choose(page, dialog, 'Student', 'Anesu Moyo (ST260321B)');
        await dialog.getByRole('button', { name: 'Allocate' }).click();
        const refusal = dialog.getByRole('alert').getByText('Student already has an active hostel allocation');
        await refusal.waitFor();
        // Beside the button: the text ends above Allocate, both in view.
        const [text, button] = [await refusal.boundingBox(), await dialog.getByRole('button', { name: 'Allocate' }).boundingBox()];
        assert.ok(text.y + text.height <= button.y && button.y - (text.y + text.height) < 80, `the refusal is far from Allocate: ${JSON.stringify({ text, button })}`);
        assert.deepEqual(alerts, []);
        await page.screenshot({ path: resolve(artifacts, 'refusal-second-bed.png') });
      } finally {
        await invokeInPage(page, 'auth_logout');
      }
    },
  },
];

export const payrollScenarios = [
  {
    name: "the payroll dialog's net preview and read-only Zimbabwe tax are what the saved record gets",
    slug: 'payroll-preview',
    viewport: { width: 1280, height: 800 },
    async run({ page, address }) {
      await open(page, address, '/about');
      await ok(page, 'auth_register_owner', { email: 'bursar@msasa.test', password: 'a long owner pass', firstName: 'Rudo', lastName: 'Dube', companyName: 'Msasa Payroll' });
      try {
        await open(page, address, '/payroll');
        await page.getByRole('button', { name: 'New record' }).click();
        const dialog = page.getByRole('dialog');
        await dialog.getByRole('combobox', { name: 'Employee' }).click();
        await page.getByRole('option').first().click();
        await dialog.getByLabel('Gross pay').fill('1234.56');
        // The Zimbabwe rules set the deductions: shown read-only, as the record will store them.
        const tax = dialog.getByLabel('Tax');
        assert.equal(await tax.isEditable(), false);
        const shownTax = Number(await tax.inputValue());
        const preview = (await dialog.getByText(/^Net pay: /).innerText()).replace('Net pay: ', '');
        await dialog.getByText(/The Zimbabwe rules set these deductions; they cannot be typed/).waitFor();
        await dialog.getByRole('button', { name: 'Create' }).click();
        await dialog.waitFor({ state: 'detached' });
        const [saved] = await ok(page, 'payroll_get_records_for_current_org_cmd', {});
        const net = new Intl.NumberFormat('en-US', { style: 'currency', currency: 'USD' }).format(saved.net);
        assert.equal(preview, net);
        assert.ok(Math.abs(saved.deductions.tax - shownTax) < 0.005, `stored tax ${saved.deductions.tax}, shown ${shownTax}`);
        assert.equal(saved.employeeName, 'Rudo Dube');
      } finally {
        await invokeInPage(page, 'auth_logout');
      }
    },
  },
];
