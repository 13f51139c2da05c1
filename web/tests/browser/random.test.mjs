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
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import path from 'node:path';
import {after, before, describe, it} from 'node:test';
import {fileURLToPath} from 'node:url';

import {allEngines, forEachEngine, openProgram, serve, settled, site, taken} from './harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const oracleTool = path.resolve(
    process.env.FOMIRU_ENTRY_CELLS || path.join(here, '../../../build-web/testsupport/tools/entry_cells.js'));
const kPlans = {
  chromium: {seeds: [1601, 1602], actions: 1500},
  firefox: {seeds: [1603], actions: 300},
  webkit: {seeds: [1604], actions: 300},
};
for (const plan of Object.values(kPlans)) {
  if (process.env.FOMIRU_RANDOM_SEED) {
    plan.seeds = [Number(process.env.FOMIRU_RANDOM_SEED)];
  }
  if (process.env.FOMIRU_RANDOM_ACTIONS) {
    plan.actions = Number(process.env.FOMIRU_RANDOM_ACTIONS);
  }
}
const kCheckEvery = 40;
// An action that takes longer than this means the page stopped answering.
const kActionLimitMs = 15000;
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

// mulberry32: small, and the same sequence from a seed on every machine.
function generator(seed) {
  let state = seed >>> 0;
  const next = () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const int = (low, high) => low + Math.floor(next() * (high - low + 1));
  const pick = (items) => items[int(0, items.length - 1)];
  const chance = (p) => next() < p;
  return {next, int, pick, chance};
}

const kStrays = [
  'a',      'x',      'E',      'e',      'D',         ' ',      '-',      '+',      ',',        '/',
  '_',      '\u3000', 'あ',     'ア',     '算',        '\u0663', '\u06f5', '\u3002', '・',       '\uff0c',
  '\uff0b', '\u00bd', '\u2460', '\u0301', '\u{1f600}', '\uff45', '\u05d0', '\u202e', '👍🏽', '\u{1f1ef}\u{1f1f5}'
];
const kControls = [
  '\u0000', '\u0001', '\u0009', '\u000a', '\u000d', '\u001b', '\u007f', '\u0085', '\u200b', '\u2028', '\u200e',
  '\ufeff', '\ud800'
];

function widened(random, text) {
  if (!random.chance(0.3)) {
    return text;
  }
  return [...text]
      .map((c) => {
        if (!random.chance(0.5)) {
          return c;
        }
        return c === '.' ? '．' : String.fromCharCode(0xff10 + c.charCodeAt(0) - 48);
      })
      .join('');
}

// A text that may be a factor: digits with perhaps a point, perhaps wide.
function numberText(random) {
  let text = '';
  const digits = random.int(1, 6);
  for (let i = 0; i < digits; ++i) {
    text += String(random.int(0, 9));
  }
  if (random.chance(0.6)) {
    const at = random.int(0, text.length);
    text = text.slice(0, at) + '.' + text.slice(at);
  }
  return widened(random, text);
}

function anyText(random) {
  const kind = random.int(0, 9);
  if (kind < 4) {
    return numberText(random);
  }
  if (kind < 6) {
    const text = numberText(random);
    const at = random.int(0, text.length);
    return text.slice(0, at) + random.pick(random.chance(0.5) ? kStrays : kControls) + text.slice(at);
  }
  if (kind < 8) {
    let text = '';
    for (let i = random.int(1, 5); i > 0; --i) {
      text += random.pick([...kStrays, ...kControls, '0', '.', '9']);
    }
    return text;
  }
  return random.chance(0.5) ? '' : '.';
}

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

function oracle(pairs) {
  const hex = (text) => Buffer.from(text, 'utf8').toString('hex');
  const output = execFileSync(
      'node', ['--no-experimental-fetch', oracleTool, ...pairs.map(([a, b]) => `${hex(a)}:${hex(b)}`)],
      {encoding: 'utf8', timeout: 20000});
  return JSON.parse(output);
}

// The rows' cell arrays, top to bottom, with their cell counts.
const kRows = [
  ['Label4', 4], ['Label5', 4], ['Label6', 4], ['Label7', 7], ['Label8', 4], ['Label9', 5], ['Label12', 4],
  ['Label13', 5], ['Label10', 6], ['Label11', 7]
];

function seen(page) {
  return page.evaluate((rows) => {
    const node = (id) => document.getElementById(id);
    const shown = (id) => !!node(id) && !node(id).hasAttribute('hidden');
    const cells = {};
    for (const [label, count] of rows) {
      cells[label] = [];
      for (let i = 0; i < count; ++i) {
        cells[label].push(shown(`${label}(${i})`) ? node(`${label}(${i})`).textContent : '');
      }
    }
    const slashes = [];
    for (let i = 0; node(`Line2(${i})`); ++i) {
      slashes.push(shown(`Line2(${i})`));
    }
    return {
      cells,
      slashes,
      product: node('Label3').textContent,
      rule: shown('Line3'),
      dot: shown('Shape10'),
      lesson: !node('Command5').disabled,
      text1: node('Text1').value,
      text2: node('Text2').value
    };
  }, kRows);
}

// The worksheet a pair must leave, against the oracle's word on it; the
// differences, none when it is right.
function compare(expected, shown) {
  const wrong = [];
  const factorRow = (label, digits) => {
    const want = [...digits].reverse();
    shown.cells[label].forEach((cell, i) => {
      if (cell !== (want[i] || '')) {
        wrong.push(`${label}(${i}) shows "${cell}", not "${want[i] || ''}"`);
      }
    });
  };
  if (expected.outcome !== 'accepted') {
    for (const [label, cells] of Object.entries(shown.cells)) {
      cells.forEach((cell, i) => cell !== '' && wrong.push(`${label}(${i}) shows "${cell}" on a refused pair`));
    }
    if (shown.product !== '' || shown.text1 !== '' || shown.text2 !== '' || shown.rule || shown.dot || shown.lesson ||
        shown.slashes.some((slash) => slash)) {
      wrong.push('the board is not empty after a refused pair');
    }
    return wrong;
  }
  factorRow('Label4', expected.multiplicand);
  factorRow('Label5', expected.multiplier);
  const d = expected.decimals;
  const rows = expected.partialRows;
  if (shown.rule !== (rows > 1)) {
    wrong.push(`the rule is ${shown.rule ? 'shown' : 'hidden'} with ${rows} partial rows`);
  }
  const result = rows === 1 ? shown.cells.Label7 : shown.cells.Label11;
  let highest = -1;
  let digits = '';
  for (let i = result.length - 1; i >= 0; --i) {
    if (result[i] === '') {
      if (highest >= 0) {
        wrong.push(`an empty result cell ${i} below the highest digit`);
      }
      continue;
    }
    if (!/^[0-9]$/.test(result[i])) {
      wrong.push(`result cell ${i} shows "${result[i]}"`);
    }
    highest = highest < 0 ? i : highest;
    digits += result[i];
  }
  if (highest < d) {
    wrong.push('no ones place left of the point');
  }
  if (digits === '' || !/^[0-9]+$/.test(digits) || BigInt(digits) !== BigInt(expected.product)) {
    wrong.push(`the result row reads ${digits}, the product's digits are ${expected.product}`);
  }
  let trailing = true;
  shown.slashes.forEach((slash, i) => {
    trailing = trailing && i < d && result[i] === '0';
    if (slash !== trailing) {
      wrong.push(`slash ${i} is ${slash ? 'shown' : 'missing'}`);
    }
  });
  if (shown.dot !== (d > 0) || shown.lesson !== (d > 0)) {
    wrong.push(`the result dot or "小数点" does not follow ${d} places`);
  }
  // Label3 reads the same value: its digits and its point.
  const [whole, fraction = ''] = shown.product.split('.');
  if (!/^[0-9]+(\.[0-9]+)?$/.test(shown.product) ||
      BigInt(whole + fraction.padEnd(d, '0')) !== BigInt(expected.product) || fraction.length > d) {
    wrong.push(`Label3 shows "${shown.product}"`);
  }
  return wrong;
}

const printable = (text) => {
  const shown = JSON.stringify(text.length > 24 ? text.slice(0, 24) : text);
  return text.length > 24 ? `${shown}...(${text.length} characters)` : shown;
};

async function bounded(promise, what) {
  let timer;
  const limit = new Promise((resolve, reject) => {
    timer = setTimeout(() => reject(new Error(`the page stopped answering: ${what}`)), kActionLimitMs);
  });
  try {
    return await Promise.race([promise, limit]);
  } finally {
    clearTimeout(timer);
  }
}

async function runSeed(engine, seed, actions) {
  const random = generator(seed);
  // The pairs the checks enter, judged by the oracle in one go: mostly
  // usable ones, a few refused.
  const candidates = [];
  for (let i = 0; i < 400; ++i) {
    candidates.push([numberText(random), numberText(random)]);
  }
  const judged = oracle(candidates).map((expected, i) => ({pair: candidates[i], expected}));
  const usable = judged.filter((entry) => entry.expected.outcome === 'accepted');
  const refused = judged.filter((entry) => entry.expected.outcome === 'refused');
  assert.ok(usable.length > 20 && refused.length > 0, 'the oracle finds usable and refused pairs');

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
    throw new Error(
        `seed ${seed}, after ${log.length} actions: ${what}\n  last actions:\n    ` +
        `${log.slice(-15).join('\n    ')}\n  again: FOMIRU_ENGINES=${engine.name} ` +
        `FOMIRU_RANDOM_SEED=${seed} ` +
        `FOMIRU_RANDOM_ACTIONS=${actions} node --test random.test.mjs`);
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
