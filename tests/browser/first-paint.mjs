// Times the first paint of pages in headless Chromium: each page is opened RUNS times in a tab
// of its own, the pages taking turns so a change of load falls on all of them alike, and the
// median of the first contentful paint (from the start of the navigation) is given per page,
// with each page's bytes and its ratio to the first page.
//
// The browser is driven over a bare DevTools pipe that asks only for page loads and one
// script's answer. A test driver such as Playwright turns on the network domain, and Chromium
// then sends every request to it as the page loads, a data URL's whole text included: work a
// user's browser never does, which grows with the bytes of the page's pictures.
//
// usage: node first-paint.mjs [--runs N] BASELINE.htm PAGE.htm...

import { spawn } from 'node:child_process';
import { statSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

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

// Chromium with its DevTools protocol on file descriptors 3 (commands) and 4 (answers and
// events), each message ended by a NUL.
class Browser {
  constructor(profile) {
    this.process = spawn('/usr/bin/chromium', ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic',
      '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--remote-debugging-pipe', `--user-data-dir=${profile}`, '--window-size=1280,900', 'about:blank'],
    { stdio: ['ignore', 'ignore', 'ignore', 'pipe', 'pipe'] });
    this.nextId = 1;
    this.answers = new Map();  // command id to its promise's callbacks
    this.exited = new Promise((done) => this.process.on('exit', done)).then(() => {
      for (const answer of this.answers.values()) answer.fail(new Error('the browser has ended'));
      this.answers.clear();
    });
    this.listeners = new Set();
    let pending = '';
    this.process.stdio[4].on('data', (chunk) => {
      pending += chunk.toString();
      for (let end; (end = pending.indexOf('\0')) >= 0; pending = pending.slice(end + 1)) {
        this.receive(JSON.parse(pending.slice(0, end)));
      }
    });
  }

  receive(message) {
    const answer = this.answers.get(message.id);
    if (!answer) {
      for (const listener of [...this.listeners]) listener(message);
      return;
    }
    this.answers.delete(message.id);
    if (message.error) answer.fail(new Error(message.error.message));
    else answer.done(message.result);
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    this.process.stdio[3].write(`${JSON.stringify({ id, method, params, sessionId })}\0`);
    return new Promise((done, fail) => this.answers.set(id, { done, fail }));
  }

  nextEvent(method, sessionId) {
    return new Promise((done) => {
      const listener = (message) => {
        if (message.method !== method || message.sessionId !== sessionId) return;
        this.listeners.delete(listener);
        done(message.params);
      };
      this.listeners.add(listener);
    });
  }

  async close() {
    await this.send('Browser.close').catch(() => {});
    await this.exited;
  }
}

const paintOfThePage = `new Promise((done) => {
  const paint = () => performance.getEntriesByName('first-contentful-paint')[0];
  if (paint()) return done(paint().startTime);
  new PerformanceObserver(() => paint() && done(paint().startTime)).observe({ type: 'paint', buffered: true });
})`;

async function firstPaint(browser, url) {
  const { targetId } = await browser.send('Target.createTarget', { url: 'about:blank' });
  try {
    const { sessionId } = await browser.send('Target.attachToTarget', { targetId, flatten: true });
    await browser.send('Page.enable', {}, sessionId);
    const loaded = browser.nextEvent('Page.loadEventFired', sessionId);
    await browser.send('Page.navigate', { url }, sessionId);
    await loaded;
    const { result } = await browser.send('Runtime.evaluate',
      { expression: paintOfThePage, awaitPromise: true, returnByValue: true }, sessionId);
    return result.value;
  } finally {
    await browser.send('Target.closeTarget', { targetId });
  }
}

async function main() {
  const profile = mkdtempSync(join(tmpdir(), 'lumora-chromium-'));
  const browser = new Browser(profile);
  const times = pagePaths.map(() => []);
  try {
    const urls = pagePaths.map((path) => pathToFileURL(resolve(path)).href);
    for (const url of urls) await firstPaint(browser, url);  // a first opening warms the browser up
    for (let run = 0; run < runs; ++run) {
      for (const [i, url] of urls.entries()) times[i].push(await firstPaint(browser, url));
    }
  } finally {
    await browser.close();
    // Chromium's helper processes may still be leaving the profile as the browser exits.
    rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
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
