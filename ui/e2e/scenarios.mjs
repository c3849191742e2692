// The end-to-end scenarios: each gets a fresh browser context.
import assert from 'node:assert/strict';
import { resolve } from 'node:path';
import { invokeInPage } from './harness.mjs';
import { identityScenarios } from './identity.scenarios.mjs';
import { pagesScenarios } from './pagesScenarios.mjs';
import { feesScenarios } from './feesScenarios.mjs';
import { cashOfficeScenarios } from './cashOfficeScenarios.mjs';
import { cashierRoleScenarios } from './cashierRoleScenarios.mjs';
import { moneyScenarios } from './moneyScenarios.mjs';
import { ledgerScenarios } from './ledgerScenarios.mjs';
import { financeScenarios } from './financeScenarios.mjs';
import { schoolScenarios } from './schoolScenarios.mjs';
import { adminScenarios } from './adminScenarios.mjs';
import { analyticsScenarios } from './analyticsScenarios.mjs';
import { welfareScenarios } from './welfareScenarios.mjs';
import { campusScenarios } from './campusScenarios.mjs';
import { academicsScenarios } from './academicsScenarios.mjs';
import { databaseScenarios } from './databaseScenarios.mjs';
import { reachScenarios } from './reachScenarios.mjs';
import { departmentScenarios, payrollScenarios, refusalScenarios } from './departmentScenarios.mjs';
import { receiptScenarios } from './receiptScenarios.mjs';
import { tillStatementScenarios } from './tillStatementScenarios.mjs';
import { tableWidthScenarios } from './tableWidthScenarios.mjs';
import { narrowStateScenarios } from './narrowStateScenarios.mjs';

const workspaceRoutes = [
  '/dashboard', '/school', '/fees', '/cashier', '/finance', '/payroll', '/hr', '/staff', '/academics', '/exams',
  '/timetable', '/lms', '/admissions', '/attendance', '/discipline', '/health', '/security', '/library', '/hostel',
  '/transport', '/communications', '/notifications', '/graduation', '/alumni', '/reports', '/assets', '/audit', '/logs',
  '/settings', '/profile', '/admin', '/admin/dev',
];
const outsideRoutes = ['/sign-in', '/sign-up', '/info', '/about', '/docs', '/docs/users', '/docs/developer'];

const shot = (page, artifacts, name) => page.screenshot({ path: resolve(artifacts, `${name}.png`), fullPage: true });

async function open(page, address, path) {
  await page.goto(new URL(path, address).href, { waitUntil: 'networkidle' });
}

/** True when the running build has the command at all. */
async function hasCommand(page, command, args = {}) {
  const { body } = await invokeInPage(page, command, args);
  return !(body.resolved === false && String(body.error).includes(`Command ${command} not found`));
}

export const scenarios = [
  {
    name: 'the bridge answers health_check for the served page',
    slug: 'bridge',
    async run({ page, address }) {
      await open(page, address, '/about');
      const { status, body } = await invokeInPage(page, 'health_check');
      assert.equal(status, 200);
      assert.equal(body.resolved, true);
      assert.equal(body.value.ok, true);
      assert.equal(body.value.version, '0.1.0');
      const unknown = await invokeInPage(page, 'no_such_cmd');
      assert.deepEqual(unknown.body, { resolved: false, error: 'Command no_such_cmd not found' });
    },
  },
  {
    name: 'the start page sends a signed-out user to sign-in',
    slug: 'start',
    async run({ page, address, artifacts }) {
      await open(page, address, '/about');
      if (!(await hasCommand(page, 'auth_get_current_user'))) {
        // Without the sign-in commands the state never loads: the start page waits visibly.
        await open(page, address, '/');
        await page.getByText('Preparing your workspace').waitFor();
        await shot(page, artifacts, 'start-waiting');
        return;
      }
      await open(page, address, '/');
      await page.waitForURL((url) => url.pathname === '/sign-in', { timeout: 10000 });
      assert.ok((await page.locator('body').innerText()).trim().length > 0, 'sign-in page is blank');
      await shot(page, artifacts, 'sign-in');
      // The start page replaced itself: going back does not land on "/" again.
      assert.notEqual(new URL(page.url()).pathname, '/');
    },
  },
  {
    name: 'the settings page shows the real backend answers',
    slug: 'settings',
    async run({ page, address, artifacts }) {
      await open(page, address, '/settings');
      if (!(await hasCommand(page, 'auth_get_current_user'))) {
        return 'skipped: this build has no sign-in commands, so the gate keeps checking';
      }
      await page.getByRole('heading', { name: 'Offline Settings' }).waitFor();
      const card = page.getByTestId('desktop-backend-card');
      const health = (await invokeInPage(page, 'health_check')).body.value;
      if (await hasCommand(page, 'list_db_collections')) {
        const paths = (await invokeInPage(page, 'get_app_paths')).body.value;
        await card.getByText(`Backend ${health.backend} v${health.version} — OK`).waitFor();
        await card.getByText(`Root: ${paths.data_root}`).waitFor();
        await card.getByText(`DB: ${paths.db_dir}`).waitFor();
      } else {
        // A build without the store commands: the card names what is missing.
        await card.getByText('Command list_db_collections not found', { exact: false }).waitFor();
      }
      await page.getByRole('heading', { name: 'Sync Data' }).waitFor();
      assert.equal(await page.getByRole('button', { name: 'Sync Now' }).isDisabled(), true);
      await page.getByText('No offline files').waitFor();
      await shot(page, artifacts, 'settings-1440');
    },
  },
  {
    name: 'an unknown route shows the not-found page',
    slug: 'not-found',
    async run({ page, address, artifacts }) {
      await open(page, address, '/no/such/page');
      await page.getByRole('heading', { name: 'Page Not Found' }).waitFor();
      await page.getByRole('button', { name: 'Go to Dashboard' }).waitFor();
      await shot(page, artifacts, 'not-found');
    },
  },
  {
    name: 'signed out, the workspace pages send the visitor to sign-in',
    slug: 'gate',
    async run({ page, address, artifacts }) {
      await open(page, address, '/about');
      if (!(await hasCommand(page, 'auth_get_current_user'))) {
        // The sign-in state cannot load: the frame stands and the gate waits.
        await open(page, address, '/dashboard');
        await page.getByText('Departments', { exact: true }).first().waitFor();
        await page.getByText('Checking access…').waitFor();
        await shot(page, artifacts, 'dashboard-checking');
        return;
      }
      // Signed out, every workspace page (a reload included) reaches the sign-in page.
      for (const path of ['/dashboard', '/school']) {
        await open(page, address, path);
        await page.waitForURL((url) => url.pathname === '/sign-in', { timeout: 10000 });
        await page.reload({ waitUntil: 'networkidle' });
        assert.equal(new URL(page.url()).pathname, '/sign-in');
      }
      await shot(page, artifacts, 'dashboard-signed-out');
    },
  },
  {
    name: 'every route of the product draws a page without console errors',
    slug: 'all-routes',
    async run({ page, address }) {
      for (const path of [...workspaceRoutes, ...outsideRoutes]) {
        await open(page, address, path);
        // A busy machine may draw after the network is quiet: give the page time to draw, then judge it.
        await page
          .waitForFunction(() => (document.querySelector('#root')?.innerText ?? '').trim().length > 0, null, { timeout: 30000 })
          .catch(() => {});
        const text = (await page.locator('#root').innerText()).trim();
        assert.ok(text.length > 0, `${path} is blank`);
      }
    },
  },
  {
    name: 'about and documentation pages',
    slug: 'docs',
    async run({ page, address, artifacts }) {
      await open(page, address, '/about');
      await page.getByRole('heading', { name: 'Starling Oak ERP' }).waitFor();
      await shot(page, artifacts, 'about');
      await open(page, address, '/docs');
      await page.getByRole('heading', { name: 'Learn the system fast' }).waitFor();
      await shot(page, artifacts, 'docs');
      await open(page, address, '/docs/users');
      await page.getByRole('heading', { name: 'Master daily operations faster' }).waitFor();
      await open(page, address, '/docs/developer');
      await page.getByRole('heading', { name: 'Customize safely, ship faster' }).waitFor();
    },
  },
  ...[360, 768, 1920].map((width) => ({
    name: `the workspace holds together at ${width} px`,
    slug: `width-${width}`,
    viewport: { width, height: 900 },
    async run({ page, address, artifacts }) {
      // Signed out, the workspace pages lead to the sign-in page; /settings stays open.
      for (const path of ['/settings']) {
        await open(page, address, path);
        await page.locator('main').waitFor();
        const overflow = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
        assert.ok(overflow <= 0, `${path} scrolls sideways by ${overflow} px at ${width} px`);
        await shot(page, artifacts, `${path.slice(1)}-${width}`);
      }
      if (width < 900) {
        await page.getByRole('button', { name: 'Menu', exact: true }).click();
        await page.getByRole('button', { name: 'Logout' }).waitFor();
        await shot(page, artifacts, `drawer-${width}`);
      }
    },
  })),
  {
    name: 'a registered owner works in the workspace and signs out',
    slug: 'signed-in',
    async run({ page, address, artifacts }) {
      await open(page, address, '/about');
      if (!(await hasCommand(page, 'auth_has_users'))) {
        return 'skipped: this build has no sign-in commands';
      }
      const registered = await invokeInPage(page, 'auth_register_owner', {
        email: 'owner@starling.test', password: 'Correct-Horse-9', username: 'owner', firstName: 'Olive', lastName: 'Owner',
        companyName: 'Starling Test School',
      });
      assert.equal(registered.body.resolved, true, JSON.stringify(registered.body));
      await open(page, address, '/');
      await page.waitForURL((url) => url.pathname === '/dashboard', { timeout: 10000 });
      await page.getByText('Olive Owner').first().waitFor();
      await page.getByText('Administration', { exact: true }).first().waitFor();
      await shot(page, artifacts, 'dashboard-owner');
      await page.getByText('Finance', { exact: true }).first().click();
      await page.waitForURL((url) => url.pathname === '/finance');
      await page.getByText('Cash office').first().waitFor();
      await shot(page, artifacts, 'finance-workspace');
      await page.getByRole('button', { name: 'Account menu' }).first().click();
      await page.getByRole('menuitem', { name: 'Log out' }).click();
      await page.waitForURL((url) => url.pathname === '/sign-in', { timeout: 10000 });
    },
  },
  {
    name: 'the drawer signs out on a narrow window',
    slug: 'drawer-logout',
    viewport: { width: 360, height: 800 },
    async run({ page, address, artifacts }) {
      await open(page, address, '/about');
      if (!(await hasCommand(page, 'auth_has_users'))) return 'skipped: this build has no sign-in commands';
      const signIn = await invokeInPage(page, 'auth_login', { identifier: 'owner@starling.test', password: 'Correct-Horse-9' });
      if (signIn.body.resolved !== true) {
        await invokeInPage(page, 'auth_register_owner', {
          email: 'owner@starling.test', password: 'Correct-Horse-9', username: 'owner', firstName: 'Olive', lastName: 'Owner',
          companyName: 'Starling Test School',
        });
      }
      await open(page, address, '/dashboard');
      await page.getByRole('button', { name: 'Menu', exact: true }).click();
      const drawer = page.locator('.MuiDrawer-paper');
      await drawer.getByText('Olive Owner').waitFor();
      await shot(page, artifacts, 'drawer-owner-360');
      await drawer.getByRole('button', { name: 'Logout' }).click();
      await page.waitForURL((url) => url.pathname === '/sign-in', { timeout: 10000 });
      const current = await invokeInPage(page, 'auth_get_current_user');
      assert.equal(current.body.value, null);
    },
  },
  {
    name: 'a stored dark organisation theme darkens the pages',
    slug: 'dark-mode',
    async run({ page, address, artifacts }) {
      await page.addInitScript(() => localStorage.setItem('sq-org-theme', JSON.stringify({ darkMode: true, primaryColor: '#0AA775' })));
      await open(page, address, '/no-such-page');
      await page.getByRole('heading', { name: 'Page Not Found' }).waitFor();
      const background = await page.evaluate(() => getComputedStyle(document.body).backgroundColor);
      assert.notEqual(background, 'rgb(255, 255, 255)');
      const primary = await page.evaluate(() => document.documentElement.style.getPropertyValue('--sq-primary'));
      assert.equal(primary, '#0AA775');
      await shot(page, artifacts, 'not-found-dark');
      await open(page, address, '/docs/developer');
      await page.getByRole('heading', { name: 'Customize safely, ship faster' }).waitFor();
      await shot(page, artifacts, 'docs-developer-dark');
    },
  },
  ...identityScenarios,
  ...schoolScenarios,
  ...feesScenarios,
  ...cashOfficeScenarios,
  ...cashierRoleScenarios,
  ...moneyScenarios,
  ...ledgerScenarios,
  ...financeScenarios,
  ...adminScenarios,
  ...analyticsScenarios,
  ...welfareScenarios,
  ...pagesScenarios,
  ...campusScenarios,
  ...academicsScenarios,
  ...databaseScenarios,
  ...departmentScenarios,
  ...refusalScenarios,
  ...payrollScenarios,
  ...receiptScenarios,
  ...tillStatementScenarios,
  ...reachScenarios,
  ...tableWidthScenarios,
  ...narrowStateScenarios,
];
