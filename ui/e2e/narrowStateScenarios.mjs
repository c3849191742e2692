// The states a page reaches once someone works in it, measured on a phone
// (390 px): the register with a class picked, the till with a sale and its
// receipt, the payroll page with its dialog, the campus and staff pages'
// forms. Nothing scrolls sideways (the
// document and each open dialog are no wider than they show) and the buttons
// a hand taps lie wholly inside the window. At 1280 px the menu's panel runs
// the full height of a long page. Each state is shot at both sizes.
import assert from 'node:assert/strict';
import { resolve } from 'node:path';
import { invokeInPage, okInPage as call, sidewaysOverflow } from './harness.mjs';

const open = (page, address, path) => page.goto(new URL(path, address).href, { waitUntil: 'networkidle' });
const shot = (page, artifacts, name) => page.screenshot({ path: resolve(artifacts, `${name}.png`), fullPage: true });

const wide = { width: 1280, height: 800 };
const phone = { width: 390, height: 844 };

/** How far an element's content reaches past its own width; 0 when it does not scroll sideways. */
const innerOverflow = (locator) => locator.evaluate((element) => element.scrollWidth - element.clientWidth);

/**
 * The failures of one state at the current width: sideways scroll of the
 * document and of `boxes` (dialogs), and `taps` (buttons) not wholly inside
 * the window.
 */
async function measure(page, state, { boxes = [], taps = [] }) {
  const failures = [];
  const { width } = page.viewportSize();
  const overflow = await sidewaysOverflow(page);
  if (overflow > 0) failures.push(`${state} at ${width} px: the page scrolls sideways by ${overflow} px`);
  for (const [name, locator] of boxes) {
    const inner = await innerOverflow(locator);
    if (inner > 0) failures.push(`${state} at ${width} px: ${name} scrolls sideways by ${inner} px`);
  }
  for (const [name, locator] of taps) {
    const count = await locator.count();
    if (count === 0) failures.push(`${state} at ${width} px: no ${name}`);
    for (let at = 0; at < count; at += 1) {
      const box = await locator.nth(at).boundingBox();
      if (!box || box.x < 0 || box.x + box.width > width + 0.5) {
        failures.push(`${state} at ${width} px: ${name} #${at + 1} lies outside the window (${box ? `${Math.round(box.x)}..${Math.round(box.x + box.width)}` : 'not drawn'})`);
      }
    }
  }
  return failures;
}

/** Shoots the state at 1280 px, then measures and shoots it at 390 px. */
async function atBothSizes(page, artifacts, state, targets) {
  await page.setViewportSize(wide);
  await shot(page, artifacts, `narrow-${wide.width}-${state}`);
  await page.setViewportSize(phone);
  await page.waitForTimeout(300);
  const failures = await measure(page, state, targets());
  await shot(page, artifacts, `narrow-${phone.width}-${state}`);
  return failures;
}

async function seed(page) {
  const klass = await call(page, 'school_create_class_cmd', { input: { name: 'Grade 4 Blue', educationLevel: 'primary' } });
  const student = await call(page, 'school_create_student_cmd', {
    input: { firstName: 'Tinotenda', lastName: 'Mavhunga-Chirwa', educationLevel: 'primary', classId: klass._id, className: 'Grade 4 Blue', studentNumber: 'ST260041X' },
  });
  await call(page, 'fees_create_invoice_cmd', { input: { studentId: student._id, feeType: 'tuition', amount: 450 } });
  const book = await call(page, 'library_create_book_cmd', { input: { title: 'Atlas of Southern Africa', copies: 2 } });
  await call(page, 'library_create_loan_cmd', { input: { bookId: book._id, borrowerId: student._id, borrowerName: 'Tinotenda Mavhunga-Chirwa', dueDate: '2099-01-01' } });
  const room = await call(page, 'hostel_create_room_cmd', { input: { hostelName: 'East wing', roomNumber: '12', capacity: 4 } });
  await call(page, 'hostel_create_allocation_cmd', { input: { roomId: room._id, studentId: student._id } });
  const route = await call(page, 'transport_create_route_cmd', { input: { name: 'Borrowdale loop' } });
  await call(page, 'transport_create_allocation_cmd', { input: { routeId: route._id, studentId: student._id } });
  const records = [
    ['exams_create_cmd', { title: 'Term test', kind: 'test', examDate: '2099-01-01', educationLevel: 'primary' }],
    ['lms_create_cmd', { title: 'Fractions', kind: 'course', status: 'draft' }],
    ['communications_create_cmd', { title: 'Sports day', kind: 'announcement', status: 'draft', audience: 'all', body: 'Friday on the main field' }],
    ['discipline_create_cmd', { studentId: student._id, description: 'Late to assembly', type: 'detention' }],
    ['health_create_cmd', { studentId: student._id, title: 'Headache', provider: 'School nurse' }],
    ['security_create_cmd', { kind: 'visitor', visitorName: 'Mrs Dube', purpose: 'Meeting' }],
    ['graduation_create_cmd', { studentId: student._id, status: 'eligible' }],
  ];
  for (const [command, input] of records) await call(page, command, { input });
  return { klass, student };
}

async function attendanceWithClass(page, address, artifacts) {
  await open(page, address, '/attendance');
  await page.getByRole('combobox', { name: 'Class (optional)' }).click();
  await page.getByRole('option', { name: 'Grade 4 Blue' }).click();
  await page.getByRole('radiogroup', { name: 'Status of Tinotenda' }).waitFor();
  return atBothSizes(page, artifacts, 'attendance-class', () => ({
    taps: [['status button', page.getByRole('radio')], ['Save attendance', page.getByRole('button', { name: 'Save attendance' })]],
  }));
}

async function tillWithSaleAndReceipt(page, address, artifacts, { orgId, student }) {
  await call(page, 'finance_create_cashier_transaction_cmd', {
    data: {
      orgId, type: 'sale', amount: 120.5, description: `School fee · Tinotenda Mavhunga-Chirwa`, reference: 'TERM-1',
      accountCategoryId: 'cash', accountCategory: 'Cash', paymentTypeId: 'tuition-fees', paymentType: 'Tuition Fees', currency: 'USD',
      isSchoolPayment: true, studentId: student._id, studentNumber: 'ST260041X', className: 'Grade 4 Blue', studentName: 'Tinotenda Mavhunga-Chirwa',
      cashierName: 'Rudo',
    },
  });
  await open(page, address, '/cashier');
  const row = page.getByRole('row', { name: /Tinotenda Mavhunga-Chirwa/ });
  await row.waitFor();
  const failures = await atBothSizes(page, artifacts, 'cashier-register', () => ({
    taps: [['register row', row], ['Create transaction', page.getByRole('button', { name: 'Create transaction' })]],
  }));

  await page.getByRole('button', { name: 'Create transaction' }).click();
  const sale = page.getByRole('dialog');
  await sale.getByRole('button', { name: 'School fees' }).click();
  await sale.getByLabel('Student').fill('Tinotenda');
  await page.getByRole('option', { name: /Tinotenda Mavhunga-Chirwa/ }).click();
  await sale.getByLabel('Amount').fill('80');
  failures.push(...(await atBothSizes(page, artifacts, 'cashier-sale', () => ({
    boxes: [['the sale dialog', sale]],
    taps: [['Record school fee', sale.getByRole('button', { name: 'Record school fee' })], ['Cancel', sale.getByRole('button', { name: 'Cancel' })]],
  }))));
  await sale.getByRole('button', { name: 'Cancel' }).click();
  await sale.waitFor({ state: 'detached' });

  await row.click();
  await page.getByRole('button', { name: 'View receipt' }).click();
  const receipt = page.getByTestId('receipt');
  await receipt.getByText('Tinotenda Mavhunga-Chirwa').first().waitFor();
  failures.push(...(await atBothSizes(page, artifacts, 'cashier-receipt', () => ({
    boxes: [['the receipt dialog', page.getByRole('dialog')]],
    taps: [['Print', receipt.getByRole('button', { name: 'Print' })], ['Close', receipt.getByRole('button', { name: 'Close' })]],
  }))));
  return failures;
}

async function payrollWithDialog(page, address, artifacts) {
  await open(page, address, '/payroll');
  await page.getByRole('button', { name: 'New record' }).click();
  const dialog = page.getByRole('dialog', { name: 'New payroll record' });
  await dialog.waitFor();
  return atBothSizes(page, artifacts, 'payroll-dialog', () => ({
    boxes: [['the payroll dialog', dialog]],
    taps: [['Create', dialog.getByRole('button', { name: 'Create' })], ['Cancel', dialog.getByRole('button', { name: 'Cancel' })]],
  }));
}

// The form each campus and staff page opens from its main button.
const pageDialogs = [
  ['/library', 'Add book'], ['/hostel', 'Add room'], ['/transport', 'Add route'], ['/graduation', 'Add candidate'],
  ['/discipline', 'New incident'], ['/health', 'New record'], ['/assets', 'Add asset'], ['/hr', 'Request leave'],
];

async function pageDialogsOpen(page, address, artifacts) {
  const failures = [];
  for (const [path, button] of pageDialogs) {
    await page.setViewportSize(wide);
    await open(page, address, path);
    await page.getByRole('button', { name: button }).first().click();
    const dialog = page.getByRole('dialog');
    await dialog.waitFor();
    failures.push(...(await atBothSizes(page, artifacts, `dialog${path.replaceAll('/', '-')}`, () => ({
      boxes: [[`the "${button}" dialog`, dialog]],
      taps: [['Cancel', dialog.getByRole('button', { name: 'Cancel' })]],
    }))));
  }
  return failures;
}

// Each tab of the campus pages with a record in it, and what its row offers to tap.
const tabStates = [
  ['/library', 'Catalogue', /Atlas of Southern Africa/, 'Edit'], ['/library', 'Loans', /Tinotenda/, 'Return'],
  ['/hostel', 'Rooms', /East wing/, 'Edit'], ['/hostel', 'Residents', /Tinotenda/, 'Check out'],
  ['/transport', 'Routes', /Borrowdale loop/, 'Edit'], ['/transport', 'Allocations', /Tinotenda/, 'Remove'],
];

// The pages whose one list holds a record: every button of its row stays on screen.
const listStates = [
  ['/exams', /Term test/], ['/lms', /Fractions/], ['/communications', /Sports day/], ['/discipline', /Late to assembly/],
  ['/health', /Headache/], ['/security', /Mrs Dube/], ['/graduation', /Tinotenda/],
];

async function listsWithRows(page, address, artifacts) {
  const failures = [];
  for (const [path, rowName] of listStates) {
    await page.setViewportSize(wide);
    await open(page, address, path);
    const row = page.getByRole('row', { name: rowName });
    await row.waitFor();
    failures.push(...(await atBothSizes(page, artifacts, `list${path.replaceAll('/', '-')}`, () => ({
      taps: [['a button of the row', row.getByRole('button')]],
    }))));
  }
  return failures;
}

async function tabsWithRows(page, address, artifacts) {
  const failures = [];
  for (const [path, tab, rowName, button] of tabStates) {
    await page.setViewportSize(wide);
    await open(page, address, path);
    await page.getByRole('tab', { name: tab }).click();
    const row = page.getByRole('row', { name: rowName });
    await row.waitFor();
    failures.push(...(await atBothSizes(page, artifacts, `tab${path.replaceAll('/', '-')}-${tab.toLowerCase()}`, () => ({
      taps: [[`"${button}" of the row`, row.getByRole('button', { name: button })]],
    }))));
  }
  return failures;
}

/** On a page taller than the window, the menu's panel reaches the page's foot and its menu stays in view. */
async function menuPanelOnLongPage(page, address, artifacts) {
  await page.setViewportSize(wide);
  await open(page, address, '/finance');
  await page.getByRole('button', { name: 'General ledger' }).click();
  await page.getByRole('tab', { name: 'Chart of accounts' }).click();
  await page.getByRole('table', { name: 'Chart of accounts' }).getByText('Other income').waitFor();
  await page.evaluate(() => window.scrollTo(0, document.documentElement.scrollHeight));
  const figures = await page.evaluate(() => {
    const aside = document.querySelector('aside');
    const panel = aside?.parentElement?.getBoundingClientRect();
    return {
      pageHeight: document.documentElement.scrollHeight,
      panelBottom: panel ? panel.bottom + window.scrollY : 0,
      asideTop: aside?.getBoundingClientRect().top ?? -1,
    };
  });
  await shot(page, artifacts, 'narrow-1280-ledger-menu');
  const failures = [];
  if (figures.pageHeight <= wide.height) failures.push(`the general ledger is not taller than the window (${figures.pageHeight} px), so the check says nothing`);
  if (figures.panelBottom < figures.pageHeight - 1) failures.push(`the menu's panel stops at ${Math.round(figures.panelBottom)} px of a ${figures.pageHeight} px page`);
  if (Math.abs(figures.asideTop) > 1) failures.push(`scrolled to the foot, the menu sits at ${Math.round(figures.asideTop)} px instead of the window's top`);
  return failures;
}

export const narrowStateScenarios = [
  {
    name: 'pages at work hold at 390 px (register with a class, till with a sale and its receipt, payroll and page dialogs) and the menu panel runs a long page',
    slug: 'narrow-states',
    viewport: wide,
    async run({ page, address, artifacts }) {
      await open(page, address, '/about');
      const registered = await invokeInPage(page, 'auth_register_owner', { email: 'narrow@hillview.test', password: 'a long owner pass', firstName: 'Rudo', companyName: 'Hill View Narrow' });
      assert.equal(registered.body.resolved, true, JSON.stringify(registered.body));
      const failures = [];
      try {
        const seeded = await seed(page);
        const orgId = (await call(page, 'auth_get_current_user', {}))?.sessionUser?.publicMetadata?.companyId ?? null;
        failures.push(...(await attendanceWithClass(page, address, artifacts)));
        failures.push(...(await tillWithSaleAndReceipt(page, address, artifacts, { orgId, ...seeded })));
        failures.push(...(await payrollWithDialog(page, address, artifacts)));
        failures.push(...(await pageDialogsOpen(page, address, artifacts)));
        failures.push(...(await tabsWithRows(page, address, artifacts)));
        failures.push(...(await listsWithRows(page, address, artifacts)));
        failures.push(...(await menuPanelOnLongPage(page, address, artifacts)));
      } finally {
        await invokeInPage(page, 'auth_logout');
      }
      assert.equal(failures.length, 0, `\n${failures.join('\n')}`);
    },
  },
];
