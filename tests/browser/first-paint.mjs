// Times the first paint of pages in headless Chromium: each page is opened RUNS times in a tab
// of its own, the pages taking turns so a change of load falls on all of them alike, and the
// median of the first contentful paint (from the start of the navigation) is given per page,
// with each page's bytes and its ratio to the first page.
//
// usage: node first-paint.mjs [--runs N] BASELINE.htm PAGE.htm...

import { statSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

const args = process.argv.slice(2);
const runs = args[0] === '--runs' ? Number(args[1]) : 15;
const pagePaths = args[0] === '--runs' ? args.slice(2) : args;
if (pagePaths.length < 2 || !(runs > 0)) {
  console.error('usage: node first-paint.mjs [--runs N] BASELINE.htm PAGE.htm...');
  process.exit(2);
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

async function firstPaint(context, url) {
  const page = await context.newPage();
  try {
    await page.goto(url, { waitUntil: 'load' });
    return await page.evaluate(
      () =>
        new Promise((done) => {
          const paint = () => performance.getEntriesByName('first-contentful-paint')[0];
          if (paint()) return done(paint().startTime);
          new PerformanceObserver(() => paint() && done(paint().startTime)).observe({ type: 'paint', buffered: true });
        }),
    );
  } finally {
    await page.close();
  }
}

async function main() {
  const profile = mkdtempSync(join(tmpdir(), 'lumora-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: '/usr/bin/chromium',
    headless: true,
    viewport: { width: 1280, height: 900 },
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
  const times = pagePaths.map(() => []);
  try {
    const urls = pagePaths.map((path) => pathToFileURL(resolve(path)).href);
    for (const url of urls) await firstPaint(context, url);  // a first opening warms the browser up
    for (let run = 0; run < runs; ++run) {
      for (const [i, url] of urls.entries()) times[i].push(await firstPaint(context, url));
    }
  } finally {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  }
  const baseline = median(times[0]);
  for (const [i, path] of pagePaths.entries()) {
    const paint = median(times[i]);
    console.log(`${path}: ${statSync(path).size} bytes, first contentful paint ${paint.toFixed(1)} ms ` +
      `(median of ${runs}; ${Math.min(...times[i]).toFixed(1)}..${Math.max(...times[i]).toFixed(1)}), ` +
      `${(paint / baseline).toFixed(2)}x the first`);
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
