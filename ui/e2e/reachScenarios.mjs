// Every page reachable for everyone and usable on a phone: axe-core finds no
// serious or critical WCAG 2.1 A/AA failure at 1280 px nor at 390 px, and at
// 390 px no page scrolls sideways (measured: the document is no wider than the
// window), and a table frame that scrolls sideways is named as its table.
// Besides each menu page as it opens, the states a page reaches only by a
// click or a focus (a mode, a tab, a focused field) are checked the same way. Each is shot at both sizes; the screenshots are this run's artefacts.
import assert from 'node:assert/strict';
import { resolve } from 'node:path';
import { invokeInPage, misnamedScrollFrames, seriousAccessibilityFailures, sidewaysOverflow } from './harness.mjs';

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

/**
 * Waits until no loading placeholder or spinner is left and no colour is
 * still changing (a button that was disabled while its data loaded fades in),
 * or gives up quietly after a while.
 */
async function settle(page) {
  await page.waitForFunction(() => !document.querySelector('.MuiSkeleton-root, .MuiCircularProgress-root, [aria-busy="true"]'), null, { timeout: 8000 }).catch(() => {});
  await page.waitForFunction(() => !document.getAnimations().some((running) => running instanceof CSSTransition), null, { timeout: 2000 }).catch(() => {});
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

// The states reached from a menu page by the user's hand: `reach` acts on the
// opened page; `name` goes into the screenshots' names.
const clickTab = (label) => (page) => page.getByRole('tab', { name: label, exact: true }).first().click();
const workspaceStates = [
  { path: '/finance', name: 'schools', reach: (page) => page.getByRole('button', { name: 'Schools', exact: true }).click() },
  { path: '/finance', name: 'schools-outstanding', reach: async (page) => {
    await page.getByRole('button', { name: 'Schools', exact: true }).click();
    await clickTab(/^Outstanding/)(page);
  } },
  { path: '/admin', name: 'settings', reach: clickTab('Settings') },
  { path: '/admin', name: 'local-users', reach: clickTab('Local users') },
  // A school without payroll records: the checks show a warning among them.
  { path: '/audit', name: 'compliance', reach: async (page) => {
    await clickTab(/^Compliance/)(page);
    await page.locator('.MuiChip-label', { hasText: /^Warning$/ }).first().waitFor();
  } },
  // Opened on a phone: a chart drawn at that width from the start.
  { path: '/audit', name: 'opened-at-390', openAt: phone },
  // A filled field with the focus in it: its floating label in the focus colour.
  { path: '/profile', name: 'focused-field', reach: (page) => page.locator('.MuiFilledInput-root input:not([readonly]):not([disabled])').first().focus() },
];

/** The page as it stands at one width: axe's serious failures, and at phone width any sideways scroll. */
async function check(page, artifacts, label, name, size) {
  const failures = [];
  await page.setViewportSize(size);
  await settle(page);
  for (const line of await seriousAccessibilityFailures(page)) failures.push(`${label} at ${size.width} px: ${line}`);
  if (size === phone) {
    const overflow = await sidewaysOverflow(page);
    if (overflow > 0) failures.push(`${label} at ${size.width} px scrolls sideways by ${overflow} px`);
    for (const frame of await misnamedScrollFrames(page)) failures.push(`${label} at ${size.width} px: a scrolling table frame is named ${frame}`);
  }
  await shot(page, artifacts, `reach-${size.width}${name}`);
  return failures;
}

/** Each page, and each state reached from one, at the window's size and at phone width. */
async function sweep(page, artifacts, address, routes, prefix, states = []) {
  const failures = [];
  const visits = [...routes.map((path) => ({ path })), ...states];
  for (const { path, name: state, reach, openAt = wide } of visits) {
    const label = state ? `${path} (${state})` : path;
    const name = `${prefix}${path.replaceAll('/', '-')}${state ? `-${state}` : ''}`;
    await page.setViewportSize(openAt);
    await open(page, address, path);
    await settle(page);
    if (reach) await reach(page);
    for (const size of openAt === phone ? [phone, wide] : [wide, phone]) failures.push(...(await check(page, artifacts, label, name, size)));
  }
  return failures;
}

export const reachScenarios = [
  {
    name: 'every page passes axe-core (WCAG 2.1 AA, nothing serious) at 1280 and 390 px and holds at 390 px without scrolling sideways',
    slug: 'reach-every-page',
    viewport: wide,
    async run({ page, address, artifacts }) {
      const failures = await sweep(page, artifacts, address, signedOutRoutes, '-out');
      await open(page, address, '/about');
      const registered = await invokeInPage(page, 'auth_register_owner', { email: 'reach@hillview.test', password: 'a long owner pass', firstName: 'Rudo', companyName: 'Hill View' });
      assert.equal(registered.body.resolved, true, JSON.stringify(registered.body));
      try {
        await seed(page);
        failures.push(...(await sweep(page, artifacts, address, workspaceRoutes, '', workspaceStates)));
      } finally {
        await invokeInPage(page, 'auth_logout');
      }
      assert.equal(failures.length, 0, `\n${failures.join('\n')}`);
    },
  },
];
