// SPDX-License-Identifier: MIT
// The web build's performance figures for scripts/perf.py, printed as JSON:
// navigation to the first frame that shows the board against a reference
// page of as many absolutely placed elements in the same face, at this
// machine's speed and with the processor slowed down four times; the gzipped
// bytes of a first visit; the page's CPU while a run waits at a gate; and
// the page's Wait(300) as the arrows of the decimal-point lesson show it.
// A benchmark, not a test: scripts/perf.sh runs it.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

import {click, Engine, openProgram, serve, site, typeInto} from './harness.mjs';

const rounds = Number(process.argv[2] || 11);
const kSlowdown = 4;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// A copy of the site with the reference page beside the program: the same
// number of elements, absolutely placed, in the same face and style sheet.
function referenceSite(count) {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'fomiru-perf-'));
  fs.cpSync(site, root, {recursive: true});
  let body = '';
  for (let i = 0; i < count; ++i) {
    body += `<div class="label" id="r${i}" style="left:${(i % 20) * 40}px;top:${Math.floor(i / 20) * 60}px;` +
        `width:40px;height:60px;font-size:24pt">８</div>\n`;
  }
  // The style sheet under the name the build gave it.
  const index = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
  const style = /<link rel="stylesheet" href="([^"]+)">/.exec(index)[1];
  fs.writeFileSync(
      path.join(root, 'reference.html'),
      '<!DOCTYPE html><html lang="ja"><head><meta charset="utf-8"><title>reference</title>' +
          `<link rel="stylesheet" href="${style}"></head><body><div id="Form1" ` +
          'style="width:837px;height:495px">' + body + '</div></body></html>');
  return root;
}

// slowdown: how many times slower the page's processor runs (Chromium's
// emulation), 1 for this machine's own speed.
async function firstFrame(browser, url, shown, slowdown) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    if (slowdown !== 1) {
      const session = await page.createCDPSession();
      await session.send('Emulation.setCPUThrottlingRate', {rate: slowdown});
    }
    await page.goto(url, {waitUntil: 'domcontentloaded'});
    const handle = await page.waitForFunction(shown, {polling: 'raf', timeout: 20000});
    return await handle.jsonValue();
  } finally {
    await context.close();
  }
}

const boardShown = () => {
  const label = document.getElementById('Label1');
  return label && label.textContent !== '' && document.getElementById('Form1').style.width !== '' && performance.now();
};
const referenceShown = () => {
  const last = document.getElementById('r0');
  return last && document.fonts.status === 'loaded' && [...document.fonts].some((face) => face.status === 'loaded') &&
      performance.now();
};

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
    await probe.close();
    reference = referenceSite(count);
    referenceServer = await serve(reference);

    // At this machine's speed and at a quarter of it (a low-end Chromebook),
    // the program and the reference alternately, one round unmeasured.
    const firstFrames = {};
    for (const slowdown of [1, kSlowdown]) {
      const runs = {program: [], reference: []};
      for (let round = 0; round <= rounds; ++round) {
        const p = await firstFrame(browser, server.url, boardShown, slowdown);
        const r = await firstFrame(browser, referenceServer.url + 'reference.html', referenceShown, slowdown);
        if (round > 0) {
          runs.program.push(p);
          runs.reference.push(r);
        }
      }
      firstFrames[slowdown] = runs;
    }
    const program = firstFrames[1].program;
    const referenceTimes = firstFrames[1].reference;

    // A first visit: what the page fetches, and what its worker keeps.
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const fetched = new Set();
    page.on('request', (request) => fetched.add(new URL(request.url()).pathname.replace(/^\/$/, '/index.html')));
    await page.goto(server.url, {waitUntil: 'load'});
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
    });
    const worker = fs.readFileSync(path.join(site, 'sw.js'), 'utf8');
    for (const name of JSON.parse(worker.match(/const FILES = (\[.*\]);/)[1])) {
      fetched.add('/' + (name === './' ? 'index.html' : name));
    }
    fetched.add('/sw.js');
    let gzipped = 0;
    for (const name of fetched) {
      gzipped += zlib.gzipSync(fs.readFileSync(path.join(site, name)), {level: 9}).length;
    }
    await context.close();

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

    console.log(JSON.stringify({
      rounds,
      elements: count,
      programRuns: program,
      referenceRuns: referenceTimes,
      firstFrameMs: median(program),
      referenceFirstFrameMs: median(referenceTimes),
      slowdown: kSlowdown,
      slowProgramRuns: firstFrames[kSlowdown].program,
      slowReferenceRuns: firstFrames[kSlowdown].reference,
      slowFirstFrameMs: median(firstFrames[kSlowdown].program),
      slowReferenceFirstFrameMs: median(firstFrames[kSlowdown].reference),
      firstVisitGzipBytes: gzipped,
      firstVisitFiles: [...fetched].sort(),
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
