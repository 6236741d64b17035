// Checks modern pages in headless Chromium: axe-core finds no violation (with the target size
// rule of WCAG 2.2 switched on) in light and dark mode at 1280 and 390 px, the page renders in
// standards mode, at 390 px it is no wider than the viewport with its columns one under the
// other, its links at least 15 px and rows big enough to tap; every section is headed by an h2,
// every link row holds its icon, no element has the old inset or outset borders, the page turns
// dark in dark mode (whether or not the portal has a dark scheme), nothing is fetched, and tidy
// finds no error. The test pages use the new portal's fonts and white page.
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

// The relative luminance of a computed "rgb(r, g, b)" colour.
function luminance(rgb) {
  const [r, g, b] = rgb.match(/\d+(\.\d+)?/g).slice(0, 3).map((c) => {
    const v = Number(c) / 255;
    return v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
  });
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}

async function checkView(page, name, width, colorScheme) {
  const view = `${name}, ${width} px, ${colorScheme}`;
  await page.setViewportSize({ width, height: 900 });
  await page.emulateMedia({ colorScheme });
  const facts = await page.evaluate(() => {
    const columns = [...document.querySelectorAll('.pcolumn')].map((c) => c.getBoundingClientRect());
    const link = document.querySelector('a.plink');
    const oldBorders = [...document.querySelectorAll('*')].filter((e) => {
      const style = getComputedStyle(e);
      return ['Top', 'Right', 'Bottom', 'Left'].some((side) => /inset|outset/.test(style[`border${side}Style`]));
    });
    return {
      sectionHeadings: [...document.querySelectorAll('.pcard > .ptext')].map((h) => h.tagName),
      labelCount: document.querySelectorAll('.ptext').length,
      rowsWithoutIcon: [...document.querySelectorAll('a.plink')].filter((a) => !a.querySelector(':scope > .picon')).length,
      rowCount: document.querySelectorAll('a.plink').length,
      oldBorders: oldBorders.map((e) => e.tagName + '.' + e.className).slice(0, 3),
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
  const sideBySide = new Set(facts.columnTops.slice(0, 4)).size === 1;
  const stacked = facts.columnTops.every((top, i) => i === 0 || top > facts.columnTops[i - 1]);
  if (width >= 1000) expect(sideBySide, `${view}: the columns do not stand side by side (${facts.columnTops})`);
  else expect(stacked, `${view}: the columns are not one under the other (${facts.columnTops})`);
  if (width < 600) {
    expect(parseFloat(facts.linkFontSize) >= 15, `${view}: links are ${facts.linkFontSize}, smaller than 15px`);
    expect(facts.linkHeight >= 44, `${view}: a link is only ${facts.linkHeight} px high to tap`);
  }
  expect(facts.labelCount > 0 && facts.sectionHeadings.length === facts.labelCount &&
    facts.sectionHeadings.every((tag) => tag === 'H2'), `${view}: section headings are ${facts.sectionHeadings}`);
  expect(facts.rowCount > 0 && facts.rowsWithoutIcon === 0,
    `${view}: ${facts.rowsWithoutIcon} of ${facts.rowCount} link rows have no icon`);
  expect(facts.oldBorders.length === 0, `${view}: inset or outset borders on ${facts.oldBorders}`);
  if (colorScheme === 'light') {
    expect(facts.background === 'rgb(255, 255, 255)', `${view}: page background ${facts.background}, not the page's white`);
  } else {
    expect(luminance(facts.background) < 0.05, `${view}: page background ${facts.background} is not dark`);
  }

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
