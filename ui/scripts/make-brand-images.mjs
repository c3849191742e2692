// Draws the product's logo and icons into public/ with the system Chromium.
// Run by hand when the artwork changes: node scripts/make-brand-images.mjs
import { writeFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { chromium } from 'playwright-core';

const publicDir = resolve(import.meta.dirname, '..', 'public');

// A stylised oak: three leaf crowns over a trunk, on the brand green.
const logoSvg = (size) => `
<svg xmlns="http://www.w3.org/2000/svg" width="${size}" height="${size}" viewBox="0 0 100 100">
  <defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="1">
    <stop offset="0" stop-color="#0AA775"/><stop offset="1" stop-color="#0b5e47"/></linearGradient></defs>
  <rect width="100" height="100" rx="22" fill="url(#g)"/>
  <g fill="#ffffff">
    <circle cx="50" cy="36" r="17"/><circle cx="34" cy="49" r="14"/><circle cx="66" cy="49" r="14"/>
    <rect x="45" y="52" width="10" height="28" rx="3"/>
    <rect x="30" y="78" width="40" height="5" rx="2.5"/>
  </g>
  <circle cx="50" cy="40" r="4" fill="#0AA775"/>
</svg>`;

const socialSvg = `
<svg xmlns="http://www.w3.org/2000/svg" width="500" height="500" viewBox="0 0 500 500">
  <rect width="500" height="500" fill="#f3f6fb"/>
  <g transform="translate(150 90) scale(2)">${logoSvg(100).replace(/<\/?svg[^>]*>/g, '')}</g>
  <text x="250" y="380" text-anchor="middle" font-family="Inter, Arial, sans-serif" font-size="40" font-weight="700" fill="#0f172a">Starling Oak School</text>
</svg>`;

async function render(page, svg, size) {
  await page.setViewportSize({ width: size, height: size });
  await page.setContent(`<html><body style="margin:0;background:transparent">${svg}</body></html>`);
  return page.screenshot({ omitBackground: true, clip: { x: 0, y: 0, width: size, height: size } });
}

// An .ico whose single image is a PNG, which every current browser reads.
function icoOf(png, size) {
  const header = Buffer.alloc(22);
  header.writeUInt16LE(0, 0);
  header.writeUInt16LE(1, 2);
  header.writeUInt16LE(1, 4);
  header.writeUInt8(size >= 256 ? 0 : size, 6);
  header.writeUInt8(size >= 256 ? 0 : size, 7);
  header.writeUInt16LE(1, 10);
  header.writeUInt16LE(32, 12);
  header.writeUInt32LE(png.length, 14);
  header.writeUInt32LE(22, 18);
  return Buffer.concat([header, png]);
}

const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--headless', '--no-sandbox', '--disable-gpu'] });
const page = await browser.newPage();
writeFileSync(resolve(publicDir, 'logo.png'), await render(page, logoSvg(128), 128));
writeFileSync(resolve(publicDir, 'apple-icon.png'), await render(page, logoSvg(500), 500));
const favicon = icoOf(await render(page, logoSvg(32), 32), 32);
writeFileSync(resolve(publicDir, 'favicon.ico'), favicon);
writeFileSync(resolve(publicDir, 'icon.ico'), favicon);
writeFileSync(resolve(publicDir, 'opengraph-image.png'), await render(page, socialSvg, 500));
await browser.close();
