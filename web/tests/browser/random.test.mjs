// SPDX-License-Identifier: MIT
// A random pupil on the page, as the window's random test has one: clicks
// and taps anywhere on the board, typed and pasted texts of every kind,
// Enter, Tab and Space, viewport sizes across the whole range, "終了" and the
// restart, reloads. Every so many actions it presses "クリア" and "一度に",
// enters a pair and "=", and compares the worksheet cell by cell with what
// the tests' exact oracle (testsupport/EntryOracle, through the entry_cells
// tool) says it must show. A page error, a console error, an abort or a page
// that stops answering fails it.
//
// Seeded and bounded: Chromium runs two seeds of 1500 actions, Firefox and
// WebKit (slower to drive, and behind Chromium in the test command) one of
// 300 each. FOMIRU_RANDOM_SEED=N runs that seed alone (a failure prints its
// seed), FOMIRU_RANDOM_ACTIONS=N sets the actions per seed, in every engine,
// and FOMIRU_RANDOM_SOAK=1 leaves out reloads and "終了", so that the heap at
// the end is the one page's after all of them. Taps are clicks where the
// engine's driver has no touch; the heap is read in Chromium only.
import {after, before, describe, it} from 'node:test';

import {allEngines, forEachEngine, openProgram, serve, settled, site, taken} from './harness.mjs';
import {anyText, bounded, compare, generator, judgedPairs, numberText, printable, replayError, seededPlans, seen} from './randomPupil.mjs';

const kPlans = seededPlans({
  chromium: {seeds: [1601, 1602], actions: 1500},
  firefox: {seeds: [1603], actions: 300},
  webkit: {seeds: [1604], actions: 300},
});
const kCheckEvery = 40;
const kLongPaste = 100000;
const kSoak = process.env.FOMIRU_RANDOM_SOAK === '1';

// Each process bounded by the longest engine's run: about 35 ms an action
// in Chromium and 100 ms in WebKit, with room.
const kLimitMs = Math.max(...Object.values(kPlans).map((plan) => plan.seeds.length * plan.actions * 300)) + 60000;

let server;

before(async () => {
  server = await serve(site, {limitMs: kLimitMs});
});

after(async () => {
  await server?.stop();
});

// Chromium only (the protocol's heap figures): the page's JS heap in use
// after a collection.
async function heapUsed(page) {
  const session = await page.puppeteer.createCDPSession();
  try {
    await session.send('HeapProfiler.collectGarbage');
    return (await session.send('Runtime.getHeapUsage')).usedSize;
  } finally {
    await session.detach();
  }
}

async function runSeed(engine, seed, actions) {
  const random = generator(seed);
  const {usable, refused} = judgedPairs(random);

  const page = await openProgram(engine, server.url);
  const touch = !engine.lacks('touch');
  const heap = !engine.lacks('cdp');
  const viewport = (size) => page.setViewport(touch ? {...size, hasTouch: true} : size);
  await viewport({width: 1000, height: 700});
  await settled(page);
  const heapBefore = heap ? await heapUsed(page) : null;
  const log = [];
  const tally = {checks: 0, refusedChecks: 0, reloads: 0, quits: 0};
  const fail = (what) => {
    throw replayError(what, {engine, seed, actions, log, file: 'random.test.mjs'});
  };
  const ended = () => page.evaluate(() => !document.getElementById('ended').hidden);
  const started = async () => {
    await page.waitForFunction(() => document.activeElement && document.activeElement.id === 'Text1');
    await settled(page);
  };

  const controls = () => page.evaluate(
      () => [...document.querySelectorAll('#Form1 [id], #restart')]
                .filter((node) => !node.closest('[hidden]') && node.getClientRects().length > 0)
                .map((node) => node.id));

  const check = async () => {
    if (await ended()) {
      await page.navigation(() => page.$eval('#restart', (button) => button.click()));
      await started();
    }
    const entry = random.chance(0.12) ? random.pick(refused) : random.pick(usable);
    const [a, b] = entry.pair;
    log.push(`check: "クリア", "一度に", ${printable(a)} x ${printable(b)}, "="`);
    // Whatever runs and lessons the actions left paused end on these two
    // (a cleared worksheet is no longer theirs, and "一度に" opens every
    // gate), before the pair is typed.
    await page.$eval('[id="Command3"]', (button) => button.click());
    await page.$eval('[id="Option1(1)"] input', (radio) => radio.click());
    await settled(page);
    for (const [id, text] of [['Text1', a], ['Text2', b]]) {
      await page.focus(`[id="${id}"]`);
      await page.$eval(`[id="${id}"]`, (node) => node.select());
      await page.keyboard.type(text);
    }
    await page.$eval('[id="Command1"]', (button) => button.click());
    const accepted = entry.expected.outcome === 'accepted';
    const pause = await settled(page);
    if (pause !== null) {
      fail(`${printable(a)} x ${printable(b)}: the run waits at a ${pause} all at once`);
    }
    const wrong = compare(entry.expected, await seen(page));
    if (wrong.length > 0) {
      fail(`${printable(a)} x ${printable(b)}: ${wrong.slice(0, 5).join('; ')}`);
    }
    ++tally.checks;
    tally.refusedChecks += accepted ? 0 : 1;
  };

  const act = async () => {
    const kind = random.int(0, 99);
    if (await ended()) {
      if (kind < 70) {
        log.push('restart');
        await page.navigation(() => page.click('#restart'));
        await started();
        return;
      }
    }
    // Clicks 30 and 20 in a hundred, taps 8, typing 15, pastes 8, keys
    // 12, sizes 5, reloads 2.
    if (kind < 30 || kind >= 72) {
      const ids = (await controls()).filter((id) => !kSoak || id !== 'Command2');
      if (ids.length === 0) {
        return;
      }
      const id = random.pick(ids);
      const tap = touch && kind >= 72 && kind < 80;
      log.push(`${tap ? 'tap' : 'click'} ${id}`);
      const selector = id.startsWith('Option1') ? `[id="${id}"] input` : id === 'restart' ? '#restart' : `[id="${id}"]`;
      const quitting = id === 'Command2' || id === 'restart';
      if (id === 'restart') {
        await page.navigation(() => (tap ? page.tap(selector) : page.click(selector)));
        await started();
        return;
      }
      await (tap ? page.tap(selector) : page.click(selector)).catch(() => undefined);
      tally.quits += quitting ? 1 : 0;
      return;
    }
    if (kind < 45) {
      const text = anyText(random);
      const field = random.pick(['Text1', 'Text2', null]);
      log.push(`type ${printable(text)} into ${field || 'the focus'}`);
      if (field && !(await ended())) {
        await page.focus(`[id="${field}"]`).catch(() => undefined);
        if (random.chance(0.5)) {
          await page.$eval(`[id="${field}"]`, (node) => node.select());
        }
      }
      await page.keyboard.type(text);
      return;
    }
    if (kind < 53) {
      const text = random.chance(0.05) ? numberText(random).repeat(kLongPaste).slice(0, kLongPaste) : anyText(random);
      const field = random.pick(['Text1', 'Text2']);
      log.push(`paste ${printable(text)} into ${field}`);
      await page.evaluate((field, text) => {
        const node = document.getElementById(field);
        if (node && !node.closest('[hidden]')) {
          node.focus();
          document.execCommand('insertText', false, text);
        }
      }, field, text);
      return;
    }
    if (kind < 65) {
      const key = random.pick(['Enter', 'Enter', 'Tab', 'Tab', ' ', 'Backspace', 'Shift+Tab']);
      log.push(`key ${key}`);
      if (key === 'Shift+Tab') {
        await page.keyboard.down('Shift');
        await page.keyboard.press('Tab');
        await page.keyboard.up('Shift');
      } else {
        await page.keyboard.press(key);
      }
      return;
    }
    if (kind < 70) {
      const narrowest = Math.max(100, engine.narrowest);
      const size = random.chance(0.2) ? {width: random.pick([narrowest, 3840]), height: random.pick([80, 2160])} :
                                        {width: random.int(narrowest, 3840), height: random.int(80, 2160)};
      log.push(`viewport ${size.width} x ${size.height}`);
      await viewport(size);
      return;
    }
    if (kSoak) {
      return;
    }
    log.push('reload');
    ++tally.reloads;
    await page.reload();
    await started();
  };

  for (let done = 0; done < actions; ++done) {
    await bounded(act(), log[log.length - 1] || 'the first action');
    // Each action taken before the next, a lesson left playing.
    await bounded(taken(page), 'after ' + (log[log.length - 1] || 'the first action'));
    const errors = await page.errors();
    if (errors.length > 0) {
      fail(`the page reported: ${errors.slice(0, 3).join(' | ')}`);
    }
    if ((done + 1) % kCheckEvery === 0) {
      await bounded(check(), 'the check');
    }
  }
  await bounded(check(), 'the last check');
  const errors = await page.errors();
  if (errors.length > 0) {
    fail(`the page reported: ${errors.slice(0, 3).join(' | ')}`);
  }
  const heapAfter = heap ? await heapUsed(page) : null;
  await page.close();
  return {...tally, heapBefore, heapAfter};
}

forEachEngine(
    allEngines, (engine) => describe('random pupil', () => {
                  const {seeds, actions} = kPlans[engine.name];
                  for (const seed of seeds) {
                    it(`seed ${seed}: ${actions} actions, the worksheet checked every ${kCheckEvery}`, async () => {
                      const started = Date.now();
                      const result = await runSeed(engine, seed, actions);
                      const mb = (bytes) => (bytes / 1048576).toFixed(2);
                      const heap = result.heapBefore === null ?
                          '' :
                          `; JS heap ${mb(result.heapBefore)} MB at the start, ${mb(result.heapAfter)} MB at the end`;
                      const seconds = ((Date.now() - started) / 1000).toFixed(1);
                      console.log(
                          `${engine.name} seed ${seed}: ${actions} actions in ${seconds} s; ` +
                          `${result.checks} checks (${result.refusedChecks} of them on refused pairs), ` +
                          `${result.reloads} reloads, ${result.quits} presses of "終了"${heap}`);
                    });
                  }
                }), {processLimitMs: kLimitMs});
