// Every page reachable for everyone and usable on a phone: axe-core finds no
// serious or critical WCAG 2.1 A/AA failure, and at 390 px no page scrolls
// sideways (measured: the document is no wider than the window). Each page is
// shot at both sizes; the screenshots are this run's artefacts.
import assert from 'node:assert/strict';
import { resolve } from 'node:path';
import { invokeInPage, seriousAccessibilityFailures, sidewaysOverflow } from './harness.mjs';

const open = (page, address, path) => page.goto(new URL(path, address).href, { waitUntil: 'networkidle' });
const shot = (page, artifacts, name) => page.screenshot({ path: resolve(artifacts, `${name}.png`), fullPage: true });

const workspaceRoutes = [
  '/dashboard', '/school', '/fees', '/cashier', '/finance', '/payroll', '/hr', '/staff', '/academics', '/exams',
  '/timetable', '/lms', '/admissions', '/attendance', '/discipline', '/health', '/security', '/library', '/hostel',
  '/transport', '/communications', '/notifications', '/graduation', '/alumni', '/reports', '/assets', '/audit', '/logs',
  '/settings', '/profile', '/admin', '/admin/dev',
];
const signedOutRoutes = ['/sign-in', '/sign-up', '/about', '/docs'];

const wide = { width: 1280, height: 800 };
const phone = { width: 390, height: 844 };

/** Waits until no loading placeholder or spinner is left (or gives up quietly after a while). */
async function settle(page) {
  await page.waitForFunction(() => !document.querySelector('.MuiSkeleton-root, .MuiCircularProgress-root, [aria-busy="true"]'), null, { timeout: 8000 }).catch(() => {});
}

async function seed(page) {
  const calls = [
    ['school_create_class_cmd', { input: { name: 'Grade 3 Green', educationLevel: 'primary' } }],
    ['school_create_student_cmd', { input: { firstName: 'Nokuthula', lastName: 'Mahlangu-Chikwanha', educationLevel: 'primary', guardianName: 'Mrs Mahlangu', guardianPhone: '+263 77 123 4567' } }],
    ['library_create_book_cmd', { input: { title: 'Things Fall Apart', author: 'Chinua Achebe', isbn: '9780385474542', copies: 2 } }],
  ];
  for (const [command, args] of calls) {
    const { body } = await invokeInPage(page, command, args);
    assert.equal(body.resolved, true, `${command}: ${JSON.stringify(body)}`);
  }
}

/** Each page at the window's size (axe, shot) and at phone width (overflow, shot). */
async function sweep(page, artifacts, address, routes, prefix) {
  const failures = [];
  for (const path of routes) {
    const name = `${prefix}${path.replaceAll('/', '-')}`;
    await page.setViewportSize(wide);
    await open(page, address, path);
    await settle(page);
    for (const line of await seriousAccessibilityFailures(page)) failures.push(`${path} at ${wide.width} px: ${line}`);
    await shot(page, artifacts, `reach-${wide.width}${name}`);
    await page.setViewportSize(phone);
    await settle(page);
    const overflow = await sidewaysOverflow(page);
    if (overflow > 0) failures.push(`${path} at ${phone.width} px scrolls sideways by ${overflow} px`);
    await shot(page, artifacts, `reach-${phone.width}${name}`);
  }
  return failures;
}

export const reachScenarios = [
  {
    name: 'every page passes axe-core (WCAG 2.1 AA, nothing serious) and holds at 390 px without scrolling sideways',
    slug: 'reach-every-page',
    viewport: wide,
    async run({ page, address, artifacts }) {
      const failures = await sweep(page, artifacts, address, signedOutRoutes, '-out');
      await open(page, address, '/about');
      const registered = await invokeInPage(page, 'auth_register_owner', { email: 'reach@hillview.test', password: 'a long owner pass', firstName: 'Rudo', companyName: 'Hill View' });
      assert.equal(registered.body.resolved, true, JSON.stringify(registered.body));
      try {
        await seed(page);
        failures.push(...(await sweep(page, artifacts, address, workspaceRoutes, '')));
      } finally {
        await invokeInPage(page, 'auth_logout');
      }
      assert.equal(failures.length, 0, `\n${failures.join('\n')}`);
    },
  },
];
