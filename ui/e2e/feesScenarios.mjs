// The fee office end to end: the owner keeps a catalogue item, bills a
// student from it, marks the invoice paid (confirming it first) and records a
// scholarship, and the figures above the tabs follow each step; the tabs are
// shot at the window's size and at phone width.
import assert from 'node:assert/strict';
import { resolve } from 'node:path';
import { invokeInPage } from './harness.mjs';

const open = (page, address, path) => page.goto(new URL(path, address).href, { waitUntil: 'networkidle' });
const shot = (page, artifacts, name) => page.screenshot({ path: resolve(artifacts, `${name}.png`), fullPage: true });

/** The value under one of the four figures: the caption's card holds it. */
async function expectFigure(page, label, value) {
  const card = page.locator('span.MuiTypography-caption', { hasText: new RegExp(`^${label}$`) }).locator('xpath=../..');
  await card.getByText(value, { exact: true }).waitFor();
}

async function choose(page, dialog, field, option) {
  await dialog.getByRole('combobox', { name: field }).click();
  await page.getByRole('option', { name: option }).click();
}

/** Opens the pages and signs up the owner of a new school, Rudo. */
async function signUpSchool(page, address, email, companyName) {
  await open(page, address, '/about');
  const registered = await invokeInPage(page, 'auth_register_owner', { email, password: 'a long owner pass', firstName: 'Rudo', companyName });
  assert.equal(registered.body.resolved, true, JSON.stringify(registered.body));
}

const escaped = (text) => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

export const feesScenarios = [
  {
    name: 'a new school on its first day sees on /fees the current term and the fees it sets this term, charged',
    slug: 'fees-first-day',
    viewport: { width: 1280, height: 800 },
    async run({ page, address }) {
      await signUpSchool(page, address, 'bursar@firstday.test', 'First Day School');
      const call = async (command, args) => {
        const answer = await invokeInPage(page, command, args);
        assert.equal(answer.body.value?.success, true, `${command}: ${JSON.stringify(answer.body)}`);
        return answer.body.value.data;
      };
      try {
        await call('school_create_classes_from_templates_cmd', { educationLevel: 'primary' });
        const starter = (await call('school_get_classes_cmd', {}))[0];
        const unpriced = await call('school_create_class_cmd', { input: { name: 'Form Blue', educationLevel: 'primary' } });
        await call('school_create_student_cmd', { input: { firstName: 'Anesu', lastName: 'Moyo', classId: starter._id } });
        await call('school_create_student_cmd', { input: { firstName: 'Tariro', lastName: 'Dube', classId: unpriced._id } });
        const term = await call('school_get_current_academic_term_cmd', {});

        await open(page, address, '/fees');
        await page.getByText(`debtors for ${term.label}. Collect payments in the`).waitFor();
        for (const [klass, fee] of [[starter, '700'], [unpriced, '1000']]) {
          await page.getByRole('combobox', { name: 'Class' }).click();
          await page.getByRole('option', { name: new RegExp(`^${escaped(klass.name)} \\(`) }).click();
          await page.getByRole('combobox', { name: 'Stands from' }).getByText(`This term · ${term.label}`).waitFor();
          await page.getByLabel('Fees / term').fill(fee);
          await page.getByRole('button', { name: 'Update' }).click();
          await page.getByText('Class term fee updated').waitFor();
          await page.getByText('Class term fee updated').waitFor({ state: 'detached' });
        }

        // Read again as the school opens it: the fees set today charge today's term.
        await open(page, address, '/fees');
        await page.getByText(`debtors for ${term.label}. Collect payments in the`).waitFor();
        await expectFigure(page, 'Outstanding', '$1,700.00');
        await page.getByRole('tab', { name: 'Debtors' }).click();
        for (const [pupil, fee] of [['Anesu Moyo', '$700.00'], ['Tariro Dube', '$1,000.00']]) {
          const row = page.getByRole('row', { name: new RegExp(pupil) });
          await row.waitFor();
          assert.match(await row.innerText(), new RegExp(`${escaped(fee)}\\s+\\$0\\.00\\s+\\$0\\.00\\s+${escaped(fee)}`));
        }
      } finally {
        await invokeInPage(page, 'auth_logout');
      }
    },
  },
  {
    name: 'the owner adds a fee type, bills a student from it, marks it paid and records a scholarship on /fees',
    slug: 'fees-page',
    viewport: { width: 1280, height: 800 },
    async run({ page, address, artifacts }) {
      await signUpSchool(page, address, 'bursar@hillview.test', 'Hill View');
      try {
        const enrolled = await invokeInPage(page, 'school_create_student_cmd', {
          input: { firstName: 'Anesu', lastName: 'Moyo', educationLevel: 'primary', studentNumber: 'ST000123', guardianName: 'Mrs Moyo' },
        });
        assert.equal(enrolled.body.value?.success, true, JSON.stringify(enrolled.body));

        await open(page, address, '/fees');
        await page.getByRole('heading', { name: 'Fee management' }).waitFor();
        await page.getByText(/debtors for Term \d · .+ \d{4}\. Collect payments in the/).waitFor();
        await page.getByText('No fee types yet. Add tuition, transport, or other catalogue items.').waitFor();

        await page.getByRole('button', { name: 'Add fee type' }).click();
        let dialog = page.getByRole('dialog');
        await dialog.getByLabel('Name').fill('Bus route A');
        await choose(page, dialog, 'Type', 'Transport');
        await dialog.getByLabel('Amount').fill('45');
        await dialog.getByRole('button', { name: 'Save' }).click();
        await dialog.waitFor({ state: 'detached' });
        const structure = page.getByRole('row', { name: /Bus route A/ });
        await structure.waitFor();
        assert.match(await structure.innerText(), /Transport\s+\$45\.00/);

        await page.getByRole('tab', { name: 'Invoices' }).click();
        await page.getByText('No invoices yet.').waitFor();
        await page.getByRole('button', { name: 'New invoice' }).click();
        dialog = page.getByRole('dialog');
        await choose(page, dialog, 'Student', 'Anesu Moyo (ST000123)');
        await choose(page, dialog, 'From catalogue', 'Bus route A · $45.00');
        assert.equal(await dialog.getByLabel('Description').inputValue(), 'Bus route A');
        await dialog.getByRole('button', { name: 'Save' }).click();
        await dialog.waitFor({ state: 'detached' });
        const invoice = page.getByRole('row', { name: /Anesu Moyo/ });
        await invoice.getByText('Pending', { exact: true }).waitFor();
        // Raised for the term in progress, and named so.
        assert.match(await invoice.innerText(), /Transport\s+Term [^\t\n]+\s+\$45\.00\s+\$0\.00/);
        await expectFigure(page, 'Outstanding', '$45.00');
        await expectFigure(page, 'Invoices', '1');
        await shot(page, artifacts, 'fees-invoices-1280');

        await invoice.getByRole('button', { name: 'Mark paid' }).click();
        const asked = page.getByRole('dialog');
        await asked.getByText(/^Mark FEE-\w+ paid in full \(\$45\.00\)\?$/).waitFor();
        await asked.getByRole('button', { name: 'Mark paid' }).click();
        await invoice.getByText('Paid', { exact: true }).waitFor();
        assert.equal(await invoice.getByRole('button', { name: 'Mark paid' }).count(), 0);
        // Marked paid by hand: owed no more, yet no money passed the till, so none is collected.
        await expectFigure(page, 'Outstanding', '$0.00');
        await expectFigure(page, 'Collected', '$0.00');

        await page.getByRole('tab', { name: 'Scholarships' }).click();
        await page.getByText('No scholarships yet.').waitFor();
        await expectFigure(page, 'Scholarships', '0');
        await page.getByRole('button', { name: 'Add scholarship' }).click();
        dialog = page.getByRole('dialog');
        await choose(page, dialog, 'Student', 'Anesu Moyo (ST000123)');
        await dialog.getByLabel('Award name').fill('Merit bursary');
        await dialog.getByLabel('Sponsor').fill('Hill View Trust');
        await dialog.getByRole('button', { name: 'Save' }).click();
        await dialog.waitFor({ state: 'detached' });
        const award = page.getByRole('row', { name: /Merit bursary/ });
        assert.match(await award.innerText(), /50%\s+Hill View Trust\s+Active/);
        await expectFigure(page, 'Scholarships', '1');
        await shot(page, artifacts, 'fees-scholarships-1280');

        await page.setViewportSize({ width: 390, height: 844 });
        for (const tab of ['Structures', 'Invoices', 'Scholarships', 'Debtors']) {
          await page.getByRole('tab', { name: tab }).click();
          const { scrollWidth, innerWidth } = await page.evaluate(() => ({ scrollWidth: document.documentElement.scrollWidth, innerWidth: window.innerWidth }));
          assert.ok(scrollWidth <= innerWidth, `/fees ${tab}: page is ${scrollWidth} px wide in a ${innerWidth} px window`);
          await shot(page, artifacts, `fees-${tab.toLowerCase()}-390`);
        }
      } finally {
        await invokeInPage(page, 'auth_logout');
      }
    },
  },
  {
    name: 'an invoice edit on /fees keeps its status right, and an invoice holding money is cancelled, not deleted',
    slug: 'fees-cancel-invoice',
    viewport: { width: 1280, height: 800 },
    async run({ page, address }) {
      await signUpSchool(page, address, 'bursar@marula.test', 'Marula School');
      try {
        const enrolled = await invokeInPage(page, 'school_create_student_cmd', {
          input: { firstName: 'Anesu', lastName: 'Moyo', educationLevel: 'primary', studentNumber: 'ST000124' },
        });
        const studentId = enrolled.body.value?.data?._id;
        assert.ok(studentId, JSON.stringify(enrolled.body));
        const billed = await invokeInPage(page, 'fees_create_invoice_cmd', { input: { studentId, feeType: 'library', amount: 100 } });
        assert.equal(billed.body.value?.success, true, JSON.stringify(billed.body));

        await open(page, address, '/fees');
        await page.getByRole('tab', { name: 'Invoices' }).click();
        const invoice = page.getByRole('row', { name: /Anesu Moyo/ });
        await invoice.getByRole('button', { name: 'Mark paid' }).click();
        await page.getByRole('dialog').getByRole('button', { name: 'Mark paid' }).click();
        await invoice.getByText('Paid', { exact: true }).waitFor();

        // Raised to $330 with $100 paid: no longer paid, $230 owed.
        await invoice.getByRole('button', { name: /^Edit / }).click();
        const dialog = page.getByRole('dialog');
        await dialog.getByLabel('Amount').fill('330');
        await dialog.getByRole('button', { name: 'Save' }).click();
        await dialog.waitFor({ state: 'detached' });
        await invoice.getByText('Partial', { exact: true }).waitFor();
        await expectFigure(page, 'Outstanding', '$230.00');

        // A delete is refused for the money it holds; the row cancels it instead.
        await invoice.getByRole('button', { name: /^Delete / }).click();
        await page.getByRole('dialog').getByRole('button', { name: 'Delete' }).click();
        await page.getByText(/cancel it instead/).waitFor();
        await invoice.getByRole('button', { name: 'Cancel invoice' }).click();
        const asked = page.getByRole('dialog');
        await asked.getByText("Cancel FEE-", { exact: false }).waitFor();
        // It says what the cancel does, from the program's own figures: the $100 typed on it becomes credit.
        await asked.getByText(/It is charged no more\. The student owes \$230\.00 now and will owe \$0\.00\. Credit held: \$0\.00 now, \$100\.00 after\./).waitFor();
        await asked.getByRole('button', { name: 'Cancel invoice' }).click();
        await invoice.getByText('Cancelled', { exact: true }).waitFor();
        assert.equal(await invoice.getByRole('button', { name: 'Cancel invoice' }).count(), 0);
        await expectFigure(page, 'Outstanding', '$0.00');
      } finally {
        await invokeInPage(page, 'auth_logout');
      }
    },
  },
];
