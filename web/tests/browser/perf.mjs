// SPDX-License-Identifier: MIT
// The web build's performance figures for scripts/perf.py, printed as JSON:
// navigation to the first frame that shows the board, and its largest
// contentful paint, against the page's own first frame as static markup
// (the same elements as the module made them from the same tables, the
// same style sheet, the face preloaded, no script), at this machine's speed
// and with the processor slowed down four times; the bytes a first visit
// really transfers in each engine, the worker's install included, from the
// host's log; the page's CPU while a run waits at a gate; and the page's
// Wait(300) as the arrows of the decimal-point lesson show it; and
// fomiru れんしゅう's page: its first frame against the demonstration's, and
// its keys.
// A benchmark, not a test: scripts/perf.sh runs it.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

import {activeIs, controlled, deploy, started} from './deployment.mjs';
import {click, Engine, openProgram, serve, site, typeInto} from './harness.mjs';
import {Host} from './host.mjs';

const rounds = Number(process.argv[2] || 11);
const kSlowdown = 4;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// A copy of the site with the reference beside the program: the board as
// the page shows it in its first frame, written out as static markup.
function referenceSite(board, title) {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'fomiru-perf-'));
  fs.cpSync(site, root, {recursive: true});
  // The style sheet and the face under the names the build gave them.
  const index = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
  const style = /<link rel="stylesheet" href="([^"]+)">/.exec(index)[1];
  const face = fs.readdirSync(site).find((name) => name.endsWith('.woff2'));
  fs.writeFileSync(
      path.join(root, 'reference.html'),
      `<!DOCTYPE html><html lang="ja"><head><meta charset="utf-8"><title>${title}</title>` +
          `<link rel="preload" href="${face}" as="font" type="font/woff2" crossorigin>` +
          `<link rel="stylesheet" href="${style}"></head><body>${board}</body></html>`);
  return root;
}

// Run in the page from the start of its document, before any of its own
// scripts: a frame loop that notes the first frame in which the board shows
// (the element table's first label with its text, the board sized, the face
// loaded), and the largest contentful paint. The same for program and
// reference.
const kTimer = `(() => {
  const shown = () => {
    const label = document.getElementById('Label1');
    const board = document.getElementById('Form1');
    return label && label.textContent !== '' && board && !board.hidden && board.style.width !== '' &&
        [...document.fonts].some((face) => face.status === 'loaded');
  };
  window.firstFrame = {shown: null, paint: null};
  new PerformanceObserver((list) => {
    const entries = list.getEntries();
    window.firstFrame.paint = entries[entries.length - 1].startTime;
  }).observe({type: 'largest-contentful-paint', buffered: true});
  // The time the frame's callbacks run, not the frame's own timestamp:
  // that is when the frame began, which on a busy main thread is long
  // before the page's scripts let it run and the board is drawn.
  const frame = () => {
    if (shown()) {
      window.firstFrame.shown = performance.now();
    } else {
      requestAnimationFrame(frame);
    }
  };
  requestAnimationFrame(frame);
})();`;

// slowdown: how many times slower the page's processor runs (Chromium's
// emulation), 1 for this machine's own speed. Resolves to the frame's time
// and the largest contentful paint's, from navigation start.
async function firstFrame(browser, url, slowdown) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    if (slowdown !== 1) {
      const session = await page.createCDPSession();
      await session.send('Emulation.setCPUThrottlingRate', {rate: slowdown});
    }
    await page.evaluateOnNewDocument(kTimer);
    await page.goto(url, {waitUntil: 'load'});
    const handle = await page.waitForFunction(
        () => window.firstFrame.shown !== null && window.firstFrame.paint !== null && window.firstFrame,
        {polling: 'raf', timeout: 20000});
    return await handle.jsonValue();
  } finally {
    await context.close();
  }
}

// What a first visit transfers in one engine: every file the host sent
// whole until the worker has kept the site, with its bytes as sent (no
// compression) and as a host compressing with gzip would send them.
async function firstVisitBytes(name) {
  const engine = new Engine(name);
  await engine.start();
  const served = fs.mkdtempSync(path.join(os.tmpdir(), 'fomiru-visit-'));
  deploy(site, served, 5);
  const host = await Host.start(served);
  try {
    const context = await engine.context();
    const page = await context.open(host.url);
    await started(page);
    await controlled(page);
    await activeIs(page, site, host.url);
    await context.close();
    let raw = 0;
    let gzipped = 0;
    for (const sent of host.sent) {
      const file = path.join(served, sent === '/' ? 'index.html' : sent);
      const bytes = fs.readFileSync(file);
      raw += bytes.length;
      gzipped += zlib.gzipSync(bytes, {level: 9}).length;
    }
    return {files: host.sent.length, raw, gzipped, sent: [...host.sent].sort()};
  } finally {
    await host.stop();
    await engine.stop();
    fs.rmSync(served, {recursive: true, force: true});
  }
}

// fomiru れんしゅう's keys in the page, at this machine's speed or with the
// processor slowed down: every digit of 88.88 x 0.888 typed right on the asked cell (the
// demonstration's finished board says which), each timed from the key to
// the module's answer written to the page, which the next frame shows.
async function practiceKeyTimes(browser, url, slowdown) {
  const context = await browser.createBrowserContext();
  try {
    const demonstration = await context.newPage();
    await demonstration.goto(url, {waitUntil: 'load'});
    await demonstration.waitForFunction(() => document.activeElement && document.activeElement.id === 'Text1');
    const run = async (page) => {
      for (const [id, text] of [['Text1', '88.88'], ['Text2', '0.888']]) {
        await page.focus(`[id="${id}"]`);
        await page.keyboard.type(text);
      }
      await page.click('[id="Command1"]');
      await page.evaluate(() => FomiruPage.whenTaken(false));
    };
    await demonstration.click('[id="Option1(1)"] input');
    await run(demonstration);
    const finished = await demonstration.evaluate(
        () => Object.fromEntries(
            [...document.querySelectorAll('.label[id]')].map((node) => [node.id, node.textContent])));
    await demonstration.close();
    const page = await context.newPage();
    if (slowdown !== 1) {
      const session = await page.createCDPSession();
      await session.send('Emulation.setCPUThrottlingRate', {rate: slowdown});
    }
    await page.goto(new URL('practice.html', url).href, {waitUntil: 'load'});
    await page.waitForFunction(() => document.activeElement && document.activeElement.id === 'Text1');
    await run(page);
    return await page.evaluate(async (finished) => {
      const times = [];
      for (;;) {
        const cell = document.activeElement;
        const digit = finished[cell.id];
        if (!cell.classList.contains('answerable') || !/^[0-9]$/.test(digit) || cell.textContent !== '') {
          break;
        }
        const start = performance.now();
        cell.dispatchEvent(new KeyboardEvent('keydown', {key: digit, bubbles: true, cancelable: true}));
        await FomiruPage.whenTaken(false);
        times.push(performance.now() - start);
      }
      return {
        count: times.length,
        longestMs: Math.max(...times),
        medianMs: times.sort((a, b) => a - b)[times.length >> 1]
      };
    }, finished);
  } finally {
    await context.close();
  }
}

async function main() {
  const chromium = new Engine('chromium');
  await chromium.start();
  const {browser} = chromium;
  const server = await serve();
  let reference = null;
  let referenceServer = null;
  try {
    const probe = await openProgram(chromium, server.url);
    const count = await probe.evaluate(() => document.querySelectorAll('#Form1 [id]').length);
    const board = await probe.evaluate(() => document.getElementById('Form1').outerHTML);
    const title = await probe.title();
    await probe.close();
    reference = referenceSite(board, title);
    referenceServer = await serve(reference);

    // At this machine's speed and at a quarter of it (a low-end Chromebook),
    // the program and the reference alternately, one round unmeasured.
    const firstFrames = {};
    for (const slowdown of [1, kSlowdown]) {
      const runs = {program: [], reference: []};
      for (let round = 0; round <= rounds; ++round) {
        const p = await firstFrame(browser, server.url, slowdown);
        const r = await firstFrame(browser, referenceServer.url + 'reference.html', slowdown);
        if (round > 0) {
          runs.program.push(p);
          runs.reference.push(r);
        }
      }
      firstFrames[slowdown] = runs;
    }
    // fomiru れんしゅう's page against the demonstration's, alternately.
    const practiceUrl = new URL('practice.html', server.url).href;
    const practiceFrames = {};
    for (const slowdown of [1, kSlowdown]) {
      const runs = {practice: [], program: []};
      for (let round = 0; round <= rounds; ++round) {
        const p = await firstFrame(browser, practiceUrl, slowdown);
        const d = await firstFrame(browser, server.url, slowdown);
        if (round > 0) {
          runs.practice.push(p);
          runs.program.push(d);
        }
      }
      practiceFrames[slowdown] = runs;
    }
    const practiceKeys = {
      fast: await practiceKeyTimes(browser, server.url, 1),
      slow: await practiceKeyTimes(browser, server.url, kSlowdown)
    };
    const shown = (runs) => runs.map((run) => run.shown);
    const painted = (runs) => runs.map((run) => run.paint);

    // Waiting at a gate: the page's main-thread busy time over 5 s.
    const gatePage = await openProgram(chromium, server.url);
    await typeInto(gatePage, 'Text1', '88.88');
    await typeInto(gatePage, 'Text2', '0.888');
    await click(gatePage, 'Command1');
    await new Promise((resolve) => setTimeout(resolve, 500));
    const session = await gatePage.puppeteer.createCDPSession();
    await session.send('Performance.enable');
    const busy = async () =>
        (await session.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
    const before = await busy();
    const started = Date.now();
    await new Promise((resolve) => setTimeout(resolve, 5000));
    const gateCpu = (100 * (await busy() - before)) / ((Date.now() - started) / 1000);
    await gatePage.close();

    // Wait(300): the time between arrows, three lessons of 88.88 x 0.888.
    const lesson = await openProgram(chromium, server.url);
    await click(lesson, 'Option1(1)');
    await typeInto(lesson, 'Text1', '88.88');
    await typeInto(lesson, 'Text2', '0.888');
    await click(lesson, 'Command1');
    await lesson.evaluate(() => {
      window.shown = [];
      new MutationObserver((records) => {
        for (const record of records) {
          if (/^Label1[789]\(/.test(record.target.id) && !record.target.hasAttribute('hidden')) {
            window.shown.push(performance.now());
          }
        }
      }).observe(document.getElementById('Form1'), {attributes: true, subtree: true, attributeFilter: ['hidden']});
    });
    const waits = [];
    for (let i = 0; i < 3; ++i) {
      await lesson.evaluate(() => {
        window.shown = [];
      });
      await click(lesson, 'Command5');
      await lesson.waitForFunction(() => window.shown.length === 10, {timeout: 10000});
      const times = await lesson.evaluate(() => window.shown);
      // Arrows 1-5 and 6-10 follow each other by one Wait(300).
      for (const [from, to] of [[0, 1], [1, 2], [2, 3], [3, 4], [5, 6], [6, 7], [7, 8], [8, 9]]) {
        waits.push(times[to] - times[from]);
      }
      await new Promise((resolve) => setTimeout(resolve, 400));
    }
    await lesson.close();

    const visits = {};
    for (const name of ['chromium', 'firefox', 'webkit']) {
      visits[name] = await firstVisitBytes(name);
    }

    const figures = (slowdown) => ({
      programRuns: shown(firstFrames[slowdown].program),
      referenceRuns: shown(firstFrames[slowdown].reference),
      firstFrameMs: median(shown(firstFrames[slowdown].program)),
      referenceFirstFrameMs: median(shown(firstFrames[slowdown].reference)),
      paintMs: median(painted(firstFrames[slowdown].program)),
      referencePaintMs: median(painted(firstFrames[slowdown].reference)),
    });
    console.log(JSON.stringify({
      rounds,
      elements: count,
      slowdown: kSlowdown,
      fast: figures(1),
      slow: figures(kSlowdown),
      firstVisits: visits,
      practice: {
        fastMs: median(shown(practiceFrames[1].practice)),
        fastProgramMs: median(shown(practiceFrames[1].program)),
        slowMs: median(shown(practiceFrames[kSlowdown].practice)),
        slowProgramMs: median(shown(practiceFrames[kSlowdown].program)),
        keys: practiceKeys,
      },
      gateCpuPercent: gateCpu,
      wait300: {shortest: Math.min(...waits), longest: Math.max(...waits), count: waits.length},
    }));
  } finally {
    await chromium.stop();
    await server.stop();
    await referenceServer?.stop();
    if (reference) {
      fs.rmSync(reference, {recursive: true, force: true});
    }
  }
}

await main();
