// A cashier granted only the Finance department works the till at 1280×800:
// the pages make only the reads the role may make (no refusal answered, no
// refusal shown), the till reaches a leaver who still owes, and the fee is
// taken through the dialog's own button.
import assert from 'node:assert/strict';
import { resolve } from 'node:path';
import { invokeInPage, okInPage as ok, takeSchoolFeeAtTill } from './harness.mjs';

const open = (page, address, path) => page.goto(new URL(path, address).href, { waitUntil: 'networkidle' });

/** Every refusal a command answers on the page, as "path command: text". */
function watchRefusals(page) {
  const refusals = [];
  page.on('response', async (response) => {
    if (!response.url().endsWith('/__oak/invoke')) return;
    const { command } = JSON.parse(response.request().postData() ?? '{}');
    const body = await response.json().catch(() => ({}));
    const text = body.resolved === false ? body.error : body.value?.success === false ? body.value.error : null;
    if (/^Access denied|^Only the organisation owner/.test(text ?? '')) refusals.push(`${new URL(page.url()).pathname} ${command}: ${text}`);
  });
  return refusals;
}

export const cashierRoleScenarios = [
  {
    name: "a Finance-only cashier takes a leaver's fee at the till, and no page of the role meets a refusal",
    slug: 'finance-cashier',
    viewport: { width: 1280, height: 800 },
    async run({ page, address, artifacts }) {
      await open(page, address, '/about');
      const owner = (await ok(page, 'auth_register_owner', { email: 'head@leadwood.test', password: 'a long owner pass', firstName: 'Rudo', companyName: 'Leadwood School' })).user;
      const kuda = await ok(page, 'school_create_student_cmd', { input: { firstName: 'Kuda', lastName: 'Phiri', educationLevel: 'primary', studentNumber: 'ST8004' } });
      await ok(page, 'fees_create_invoice_cmd', { input: { studentId: kuda._id, feeType: 'tuition', amount: 690 } });
      await ok(page, 'school_update_student_cmd', { studentId: kuda._id, input: { status: 'withdrawn' } });
      await ok(page, 'auth_logout');
      await ok(page, 'auth_register_join', {
        email: 'till@leadwood.test', password: 'a long cashier pass', firstName: 'Tendai', lastName: 'Moyo', companyId: owner.companyId, companyName: 'Leadwood School', ownerId: owner.id,
      });
      await ok(page, 'auth_logout');
      await ok(page, 'auth_login', { identifier: 'head@leadwood.test', password: 'a long owner pass' });
      const [request] = await ok(page, 'join_requests_get_for_current_org_cmd');
      await ok(page, 'join_requests_approve_cmd', { requestId: request._id });
      await ok(page, 'users_update_allowed_modules_cmd', { input: { userId: request.userId, allowedModules: ['finance'] } });
      await ok(page, 'auth_logout');

      try {
        await ok(page, 'auth_login', { identifier: 'till@leadwood.test', password: 'a long cashier pass' });
        const refusals = watchRefusals(page);
        await open(page, address, '/cashier');
        await page.getByText('Cashier register').waitFor();
        const receipt = await takeSchoolFeeAtTill(page, { search: 'Kuda', student: 'Kuda Phiri (ST8004) · withdrawn', amount: '690' });
        await receipt.getByText(/Kuda Phiri/).first().waitFor();
        await page.screenshot({ path: resolve(artifacts, 'finance-cashier-receipt.png') });
        await receipt.getByRole('button', { name: 'Close' }).click();
        const [balance] = (await ok(page, 'school_get_students_with_balances_cmd', {})).map((student) => student.feeBalance);
        assert.ok(Math.abs(balance.remainingBalance) < 0.005, `the leaver still owes ${balance.remainingBalance}`);

        for (const path of ['/dashboard', '/fees', '/finance', '/payroll']) {
          await open(page, address, path);
          await page.locator('main').waitFor();
        }
        await page.getByRole('button', { name: 'New record' }).waitFor();
        assert.deepEqual(refusals, []);
        assert.equal(await page.getByText(/Access denied/).count(), 0, 'a page shows a refusal');
      } finally {
        await invokeInPage(page, 'auth_logout');
      }
    },
  },
];
