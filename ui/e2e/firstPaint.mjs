// Time to the dashboard's first paint in the browser mode, as a user who
// opens the address sees it: a signed-in owner, a fresh browser context (no
// cache), from the navigation's start. Prints the figures; asserts nothing
// about them.
import { invokeInPage } from './harness.mjs';

const OWNER = {
  email: 'first-paint@starling.test', password: 'Paint-Horse-9', username: 'firstpaint', firstName: 'Paula',
  lastName: 'Paint', companyName: 'First Paint School',
};

async function signedInOwner(browser, address) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(new URL('/about', address).href, { waitUntil: 'load' });
  const signIn = await invokeInPage(page, 'auth_login', { identifier: OWNER.email, password: OWNER.password });
  if (signIn.body.resolved !== true) await invokeInPage(page, 'auth_register_owner', OWNER);
  await context.close();
}

async function oneColdLoad(browser, address) {
  const context = await browser.newContext();
  const page = await context.newPage();
  let mainScript = null;
  page.on('response', (response) => {
    if (/\/assets\/index-[^/]*\.js$/.test(response.url())) mainScript = response;
  });
  await page.goto(new URL('/dashboard', address).href, { waitUntil: 'load' });
  await page.getByText(`${OWNER.firstName} ${OWNER.lastName}`).first().waitFor({ timeout: 20000 });
  const figures = await page.evaluate(() => {
    const paint = performance.getEntriesByName('first-contentful-paint')[0];
    return { firstPaint: paint ? paint.startTime : NaN, shown: performance.now() };
  });
  const encoding = mainScript ? (await mainScript.allHeaders())['content-encoding'] ?? 'none' : 'not loaded';
  await context.close();
  return { ...figures, encoding };
}

export async function reportFirstPaint(browser, address, runs = 5) {
  await signedInOwner(browser, address);
  const loads = [];
  for (let i = 0; i < runs; i += 1) loads.push(await oneColdLoad(browser, address));
  const median = (values) => values.sort((a, b) => a - b)[Math.floor(values.length / 2)];
  console.log(
    `first paint (serve, /dashboard, cold, median of ${runs}): first contentful paint ` +
      `${median(loads.map((l) => l.firstPaint)).toFixed(0)} ms, owner's dashboard shown ` +
      `${median(loads.map((l) => l.shown)).toFixed(0)} ms; main script sent as ${loads[0].encoding}`,
  );
}
