// Checks modern pages in headless Chromium: axe-core finds no violation (with the target size
// rule of WCAG 2.2 switched on) in light and dark mode at 1280 and 390 px, the page renders in
// standards mode, at 390 px it is no wider than the viewport with its columns one under the
// other and its text at the size it was given, the dark scheme applies in dark mode, nothing is
// fetched, and tidy finds no error.
//
// usage: node check-modern-page.mjs [--screenshots FOLDER] PAGE.htm...

import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { basename, join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

const require = createRequire(import.meta.url);
const axePath = require.resolve('axe-core/axe.min.js');

const args = process.argv.slice(2);
const screenshotFolder = args[0] === '--screenshots' ? args[1] : undefined;
const pagePaths = screenshotFolder ? args.slice(2) : args;
if (pagePaths.length === 0) {
  console.error('usage: node check-modern-page.mjs [--screenshots FOLDER] PAGE.htm...');
  process.exit(2);
}

const failures = [];
function expect(condition, what) {
  if (!condition) failures.push(what);
}

function checkWithTidy(path) {
  const tidy = spawnSync('tidy', ['-e', '-q', path], { encoding: 'utf8' });
  if (tidy.error) return failures.push(`tidy could not run: ${tidy.error.message}`);
  // 0: clean, 1: warnings only, 2: errors.
  if (tidy.stderr.trim()) console.log(`tidy:\n${tidy.stderr.trim()}`);
  expect(tidy.status === 0 || tidy.status === 1, `tidy reports errors (status ${tidy.status})`);
}

async function checkView(page, name, width, colorScheme) {
  const view = `${name}, ${width} px, ${colorScheme}`;
  await page.setViewportSize({ width, height: 900 });
  await page.emulateMedia({ colorScheme });
  const facts = await page.evaluate(() => {
    const columns = [...document.querySelectorAll('.pcolumn')].map((c) => c.getBoundingClientRect());
    const link = document.querySelector('a.plink');
    return {
      compatMode: document.compatMode,
      documentWidth: document.documentElement.scrollWidth,
      viewportWidth: window.innerWidth,
      columnTops: columns.map((c) => Math.round(c.top)),
      linkFontSize: link && getComputedStyle(link).fontSize,
      linkHeight: link && link.getBoundingClientRect().height,
      background: getComputedStyle(document.body).backgroundColor,
    };
  });
  expect(facts.compatMode === 'CSS1Compat', `${view}: renders in ${facts.compatMode}, not standards mode`);
  expect(facts.documentWidth <= facts.viewportWidth,
    `${view}: the document is ${facts.documentWidth} px wide in a ${facts.viewportWidth} px viewport`);
  const sideBySide = new Set(facts.columnTops).size === 1;
  const stacked = facts.columnTops.every((top, i) => i === 0 || top > facts.columnTops[i - 1]);
  if (width >= 1000) expect(sideBySide, `${view}: the columns do not stand side by side (${facts.columnTops})`);
  else expect(stacked, `${view}: the columns are not one under the other (${facts.columnTops})`);
  expect(facts.linkFontSize === '12px', `${view}: links are ${facts.linkFontSize}, not the 12px they were given`);
  if (width < 600) expect(facts.linkHeight >= 44, `${view}: a link is only ${facts.linkHeight} px high to tap`);
  // The test pages keep the new portal's white page and have a dark scheme that is not white.
  expect((facts.background === 'rgb(255, 255, 255)') === (colorScheme === 'light'),
    `${view}: page background ${facts.background}`);

  await page.addScriptTag({ path: axePath });
  const results = await page.evaluate(() =>
    window.axe.run(document, { rules: { 'target-size': { enabled: true } } }));
  for (const violation of results.violations) {
    const where = violation.nodes.slice(0, 3).map((n) => n.target.join(' ')).join('; ');
    failures.push(`${view}: axe ${violation.id} (${violation.impact}) on ${violation.nodes.length} element(s): ${where}`);
  }
  console.log(`${view}: ${results.passes.length} axe rules pass, ${results.violations.length} violated; ` +
    `document ${facts.documentWidth} px wide`);

  if (screenshotFolder) {
    await page.screenshot({ path: join(screenshotFolder, `${name}-${width}-${colorScheme}.png`), fullPage: true });
  }
}

async function main() {
  pagePaths.forEach(checkWithTidy);
  const profile = mkdtempSync(join(tmpdir(), 'lumora-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
  try {
    const page = await context.newPage();
    const requests = [];
    page.on('request', (request) => requests.push(request.url()));
    for (const pagePath of pagePaths) {
      await page.goto(pathToFileURL(resolve(pagePath)).href);
      const name = basename(pagePath, '.htm');
      for (const width of [1280, 390]) {
        for (const colorScheme of ['light', 'dark']) await checkView(page, name, width, colorScheme);
      }
    }
    const fetched = requests.filter((url) => !url.startsWith('file:'));
    expect(fetched.length === 0, `the page fetched ${fetched.join(', ')}`);
  } finally {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  }
  if (failures.length) {
    console.error(failures.join('\n'));
    process.exit(1);
  }
  console.log('modern pages: all checks passed');
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
