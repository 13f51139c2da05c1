// SPDX-License-Identifier: MIT
// The practice page in each engine, served beside the demonstration: a
// pupil enters a pair and answers every ask on the asked cell (digits and
// the point by the keyboard, the strikes by a tap), each answer read off
// the demonstration's finished board of the same pair, right at once or
// after wrong tries, and ends with the demonstration's board, its product
// and the count of first tries.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import path from 'node:path';
import {after, before, describe, it} from 'node:test';
import {fileURLToPath} from 'node:url';

import {allEngines, click, focused, forEachEngine, openProgram, serve, settled, textOf, typeInto} from './harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const pairsTool = path.resolve(
    process.env.FOMIRU_PRACTICE_PAIRS || path.join(here, '../../../build-web/testsupport/tools/practice_pairs.js'));

// The pairs a pupil practises, [name, text1, text2] each, as the tests'
// table holds them.
function practicePairs() {
  return JSON.parse(execFileSync('node', ['--no-experimental-fetch', pairsTool], {encoding: 'utf8', timeout: 20000}));
}

// Put into a page of either program: drives it from inside, each event
// dispatched as the page's own listeners take it and answered before the
// next (FomiruPage.whenTaken), so that a whole table of pairs takes
// seconds, not a round trip to the driver for every key.
function installDriver() {
  const taken = () => FomiruPage.whenTaken(false);
  const node = (id) => document.getElementById(id);
  const set = (id, text) => {
    node(id).value = text;
    node(id).dispatchEvent(new Event('input', {bubbles: true}));
  };
  const key = (key) =>
      document.activeElement.dispatchEvent(new KeyboardEvent('keydown', {key, bubbles: true, cancelable: true}));
  const tap = (id) => node(id).dispatchEvent(new MouseEvent('click', {bubbles: true, cancelable: true}));
  const box = (n) => `${n.style.left},${n.style.top} ${n.style.width}x${n.style.height}`;
  // Every label, line and dot by its name: its text and box where it shows.
  const board = () => {
    const {columns, elements, kinds} = FomiruPage.contract;
    const shown = {};
    for (const row of elements) {
      const info = Object.fromEntries(columns.map((column, i) => [column, row[i]]));
      if ([kinds.Label, kinds.Line, kinds.Dot].includes(info.kind)) {
        const n = node(info.name);
        shown[info.name] = n.hasAttribute('hidden') ? 'hidden' : `${n.textContent} at ${box(n)}`;
      }
    }
    return shown;
  };
  const enter = async (a, b) => {
    node('Command3').click();
    await taken();
    set('Text1', a);
    set('Text2', b);
    node('Command1').click();
    await taken();
  };
  const kPoint = '答えの小数点の位置をえらんでください';
  const kStrike = '消す 0 をえらんでください';
  globalThis.practiceDriver = {
    // The demonstration's finished board of a pair, all at once.
    async enter(a, b) {
      await enter(a, b);
      return {board: board(), product: node('Label3').textContent};
    },
    // The practice of a pair by a pupil `tries` times wrong at every ask
    // before the right answer (the second wrong try brings the hint).
    async practise(a, b, finished, tries) {
      await enter(a, b);
      const faults = [];
      const strikes = Object.keys(finished.board)
                          .filter((id) => /^Line2\(/.test(id) && finished.board[id] !== 'hidden')
                          .map((id) => Number(/\((\d+)\)/.exec(id)[1]))
                          .sort((x, y) => x - y);
      const demonstrationPoint = finished.board.Shape10.split(' at ')[1];
      let struck = 0;
      let asks = 0;
      for (; asks < 300; ++asks) {
        const cell = document.activeElement;
        if (!cell || !cell.classList.contains('label')) {
          break;
        }
        const label = cell.getAttribute('aria-label') || '';
        const row = cell.id.replace(/\(\d+\)$/, '');
        if (label.startsWith(kPoint)) {
          let place = 0;
          while (place < 8 && box(node('Shape10')) !== demonstrationPoint) {
            key('ArrowLeft');
            await taken();
            ++place;
          }
          for (let t = 0; t < tries; ++t) {
            tap(`${row}(${place === 0 ? 1 : 0})`);
            await taken();
          }
          if (tries < 2) {
            tap(`${row}(${place})`);
            await taken();
          }
        } else if (label.startsWith(kStrike)) {
          const strike = strikes[struck++];
          // A place no strike crosses; where all six do (.5000 x 2.00), one
          // that is not this ask's.
          const wrong =
              [5, 4, 3, 2, 1, 0].filter((i) => i !== strike).sort((x, y) => strikes.includes(x) - strikes.includes(y));
          for (let t = 0; t < tries; ++t) {
            tap(`${row}(${wrong[t]})`);
            await taken();
          }
          if (tries < 2) {
            tap(`${row}(${strike})`);
            await taken();
          }
        } else {
          const digit = finished.board[cell.id].split(' ')[0];
          for (let t = 0; t < tries; ++t) {
            const beeps = FomiruPage.beeps();
            const wrong = String((Number(digit) + 1 + t) % 10);
            key(wrong);
            await taken();
            if (t === 0 &&
                (cell.textContent !== wrong || !cell.classList.contains('wrong') || FomiruPage.beeps() !== beeps + 1 ||
                 document.activeElement !== cell)) {
              faults.push(`${cell.id}: the wrong ${wrong} is not shown in red with a beep, asked again`);
            }
          }
          if (tries < 2) {
            key(digit);
            await taken();
          }
          if (cell.textContent !== digit || cell.classList.contains('wrong') ||
              cell.classList.contains('hint') !== (tries === 2)) {
            faults.push(`${cell.id}: "${cell.textContent}" ${cell.className} after ${digit}`);
          }
        }
      }
      return {
        faults,
        asks,
        board: board(),
        product: node('Label3').textContent,
        texts: node('PracticeTexts').textContent,
        hints: document.querySelectorAll('.hint').length
      };
    }
  };
}

let server;

before(async () => {
  server = await serve();
});

after(async () => {
  await server?.stop();
});

// What the board shows of the worksheet: every label, line and dot by its
// name, with its box and, where it shows, its text.
function board(page) {
  return page.evaluate(() => {
    const {columns, elements, kinds} = FomiruPage.contract;
    const shown = {};
    for (const row of elements) {
      const info = Object.fromEntries(columns.map((column, i) => [column, row[i]]));
      if (![kinds.Label, kinds.Line, kinds.Dot].includes(info.kind)) {
        continue;
      }
      const node = document.getElementById(info.name);
      const visible = !node.hasAttribute('hidden');
      shown[info.name] = visible ?
          `${node.textContent} at ${node.style.left},${node.style.top} ${node.style.width}x${node.style.height}` :
          'hidden';
    }
    return shown;
  });
}

async function enter(page, text1, text2) {
  await typeInto(page, 'Text1', text1);
  await typeInto(page, 'Text2', text2);
  await click(page, 'Command1');
  return settled(page);
}

// Far more presses than any pair's asks take: a pupil stuck on an ask
// fails here instead of running on.
const kMostAsks = 200;

// How a scripted pupil answers: right at once, or with one or two wrong
// tries at every ask before the right one (the second wrong try brings
// the hint, in its colour, and the ask moves on).
const kPupils = {
  right: 0,
  wrongOnce: 1,
  wrongTwice: 2
};

// Every kind of ask and of product: three rows and a point inside the
// digits; padding zeros before the digits; struck zeros (one row, and the
// product's point past them); no decimal part; one row.
const kCases = [
  {a: '88.88', b: '0.888', product: '78.92544', pupil: 'right', asks: 'three rows, a point inside the digits'},
  {a: '2', b: '0.03', product: '0.06', pupil: 'wrongOnce', asks: 'padding zeros'},
  {a: '1.25', b: '4', product: '5', pupil: 'wrongTwice', asks: 'struck zeros'},
  {a: '80', b: '0.25', product: '20', pupil: 'right', asks: 'two rows, struck zeros'},
  {a: '25', b: '4', product: '100', pupil: 'wrongOnce', asks: 'no decimal part'},
  // On the pad, as on a tablet: digits by its keys, the point and the
  // strikes by taps on their cells.
  {a: '2', b: '0.05', product: '0.1', pupil: 'wrongOnce', asks: 'padding and a struck zero, on the pad', pad: true},
  {a: '1.25', b: '4', product: '5', pupil: 'right', asks: 'struck zeros, on the pad', pad: true},
];

// A digit typed on the asked cell, or tapped on the pad; on the pad the
// focus stays with the asks (on the asked cell, or "クリア" at the end),
// never on the key.
async function write(page, digit, pad) {
  if (!pad) {
    await page.keyboard.type(digit);
    return;
  }
  await click(page, `PracticeKey${digit}`);
  await settled(page);
  assert.match(await focused(page), /^(Label\d+\(\d+\)|Command3)$/, 'a tap on the pad leaves the focus on the asks');
}

// Where an element stands, as the board reads it, or null while hidden.
const boxOf = (page, id) => page.$eval(
    `[id="${id}"]`,
    (node) => node.hasAttribute('hidden') ?
        null :
        `${node.style.left},${node.style.top} ${node.style.width}x${node.style.height}`);

// What the asked cell is: its name, what a reader is told of it, its role.
const askedCell = (page) => page.evaluate(() => {
  const node = document.activeElement;
  return {id: node.id, label: node.getAttribute('aria-label'), role: node.getAttribute('role')};
});

const marksOf = (page, id) =>
    page.$eval(`[id="${id}"]`, (node) => ['wrong', 'hint'].filter((c) => node.classList.contains(c)));

const kPointAsk = '答えの小数点の位置をえらんでください';
const kStrikeAsk = '消す 0 をえらんでください';

// The place the demonstration's product point stands at: the candidate
// point moved leftwards until it stands where the demonstration's does.
async function pointPlace(page, finished) {
  for (let place = 0; place < 8; ++place) {
    if ((await boxOf(page, 'Shape10')) === finished.Shape10.split(' at ')[1]) {
      return place;
    }
    await page.keyboard.press('ArrowLeft');
    await settled(page);
  }
  throw new Error('the candidate point never stood where the demonstration put it');
}

// Answers the asked cell wrongly `tries` times, then rightly; checks the
// wrong answer's red and beep, and the hint where the second wrong try
// brings it. Resolves to the ask's cell.
async function answerDigit(page, cell, digit, tries, pad) {
  for (let t = 0; t < tries; ++t) {
    const beeps = await page.evaluate(() => FomiruPage.beeps());
    const wrong = String((Number(digit) + 1 + t) % 10);
    await write(page, wrong, pad);
    await settled(page);
    if (t === 0) {
      assert.equal(await textOf(page, cell), wrong, `${cell}: the wrong digit stands in its cell`);
      assert.deepEqual(await marksOf(page, cell), ['wrong'], `${cell}: in red`);
      assert.equal(await page.evaluate(() => FomiruPage.beeps()), beeps + 1, `${cell}: a beep`);
      assert.equal(await textOf(page, 'PracticeTexts'), 'ちがいます、もう一度');
      assert.equal(await focused(page), cell, `${cell}: asked again`);
    } else {
      assert.equal(await textOf(page, cell), digit, `${cell}: the hint is written`);
      assert.deepEqual(await marksOf(page, cell), ['hint'], `${cell}: in the hint's colour`);
      assert.equal(await textOf(page, 'PracticeTexts'), `ヒント: ${digit} です`);
      return;
    }
  }
  await write(page, digit, pad);
  await settled(page);
  assert.equal(await textOf(page, cell), digit);
  assert.deepEqual(await marksOf(page, cell), [], `${cell}: in the worksheet's ink`);
}

forEachEngine(allEngines, (engine) => {
  describe('practice', () => {
    for (const c of kCases) {
      it(`${c.a} x ${c.b} (${c.asks}), a pupil ${c.pupil}, ends with the demonstration's board`, async () => {
        const demonstration = await openProgram(engine, server.url);
        await click(demonstration, 'Option1(1)');
        await enter(demonstration, c.a, c.b);
        assert.equal(await textOf(demonstration, 'Label3'), c.product);
        const finished = await board(demonstration);
        await demonstration.close();

        const page = await openProgram(engine, new URL('practice.html', server.url).href);
        assert.match(await page.title(), /ふぉみる れんしゅう/);
        await enter(page, c.a, c.b);
        assert.equal(await textOf(page, 'Label3'), '', 'the product waits for the last ask');
        const tries = kPupils[c.pupil];
        let struck = 0;
        let asks = 0;
        for (; asks < kMostAsks && (await focused(page)) !== 'Command3'; ++asks) {
          const asked = await askedCell(page);
          const cell = asked.id;
          assert.match(cell, /^Label\d+\(\d+\)$/, `ask ${asks} has the focus on a cell`);
          assert.equal(asked.role, 'textbox', `${cell}: a reader enters it`);
          assert.ok(asked.label, `${cell}: a reader is told what is asked`);
          if (c.pad) {
            assert.equal(
                await page.$eval('[id="PracticeKey0"]', (key) => key.disabled),
                !/^Label\d+\(\d+\)$/.test(cell) || asked.label.startsWith(kPointAsk) ||
                    asked.label.startsWith(kStrikeAsk),
                `${cell}: the digits are switched on only while a digit is asked`);
            assert.equal(
                await page.$eval('#PracticeTakeBack', (key) => key.disabled), asks === 0,
                'もどす is switched on once there is an answer to take back');
          }
          if (asked.label.startsWith(kPointAsk)) {
            // By the keyboard: ← to the place, Enter; a wrong place first.
            // On the pad, the place found the same way and tapped.
            const place = await pointPlace(page, finished);
            const row = cell.replace(/\(\d+\)$/, '');
            assert.match((await askedCell(page)).label, /いまは/, 'a reader hears where the candidate stands');
            const wrongPlace = place === 0 ? 1 : 0;
            for (let t = 0; t < tries; ++t) {
              if (c.pad) {
                await click(page, `${row}(${wrongPlace})`);
              } else {
                await page.keyboard.press(place === 0 ? 'ArrowLeft' : 'ArrowRight');
                await page.keyboard.press('Enter');
              }
              await settled(page);
              if (t === 0) {
                assert.deepEqual(await marksOf(page, 'Shape10'), ['wrong'], 'the wrong point in red');
                if (!c.pad) {
                  await page.keyboard.press(place === 0 ? 'ArrowRight' : 'ArrowLeft');
                }
              }
            }
            if (tries < 2) {
              if (c.pad) {
                await click(page, `${row}(${place})`);
              } else {
                await page.keyboard.press('Enter');
              }
            }
          } else if (asked.label.startsWith(kStrikeAsk)) {
            // By a tap on the zero: the demonstration's strikes, the
            // rightmost first (strike i crosses cell i of the product's
            // row, the row the asked cell is in); a wrong cell first.
            const strikes = Object.keys(finished)
                                .filter((id) => /^Line2\(/.test(id) && finished[id] !== 'hidden')
                                .map((id) => Number(/\((\d+)\)/.exec(id)[1]))
                                .sort((x, y) => x - y);
            const strike = strikes[struck++];
            assert.notEqual(strike, undefined, 'a strike of the demonstration is left to draw');
            const row = cell.replace(/\(\d+\)$/, '');
            for (let t = 0; t < tries; ++t) {
              // A cell no strike of the pair crosses, from the left.
              const wrong = 5 - t;
              assert.ok(!strikes.includes(wrong));
              await click(page, `${row}(${wrong})`);
              await settled(page);
              if (t === 0) {
                assert.deepEqual(await marksOf(page, `Line2(${wrong})`), ['wrong'], 'the wrong strike in red');
              }
            }
            if (tries < 2) {
              await click(page, `${row}(${strike})`);
            }
          } else {
            // A digit: the one the demonstration wrote there.
            const digit = finished[cell].split(' ')[0];
            assert.match(digit, /^\d$/, `ask ${asks}: ${cell} holds a digit in the demonstration`);
            await answerDigit(page, cell, digit, tries, c.pad);
          }
          await settled(page);
        }
        assert.ok(asks < kMostAsks, `the asks came to an end (${asks})`);
        assert.equal(await textOf(page, 'Label3'), c.product);
        assert.deepEqual(await board(page), finished);
        const right = tries === 0 ? asks : 0;
        assert.match(
            await textOf(page, 'PracticeTexts'), new RegExp(`1回で正しく書けたのは、${asks} こ中 ${right} こです$`));
        assert.match(
            await page.$eval('#announcement', (node) => node.textContent), new RegExp(`${asks} こ中 ${right} こです$`),
            'a reader is told the count');
        if (tries === 2) {
          const hinted = await page.evaluate(() => [...document.querySelectorAll('.hint')].length);
          assert.equal(hinted, asks, 'every answer is a hint');
        }
      });
    }

    it('keys typed ahead of the module go to the asks in turn, Backspace takes back, and 終了 ends', async () => {
      const page = await openProgram(engine, new URL('practice.html', server.url).href);
      await enter(page, '1.2', '3');
      assert.equal(await focused(page), 'Label7(0)');
      // No wait between the keys: each reaches the module after the focus
      // it was typed under has moved on.
      await page.keyboard.type('63');
      await page.keyboard.press('Backspace');
      await settled(page);
      assert.equal(await focused(page), 'Label7(1)', 'the last written cell is asked again');
      assert.equal(await textOf(page, 'Label7(1)'), '');
      assert.equal(await textOf(page, 'Label7(0)'), '6');
      await page.keyboard.type('3');
      await page.keyboard.press('ArrowLeft');
      await page.keyboard.press('Enter');
      await settled(page);
      assert.equal(await focused(page), 'Command3');
      assert.equal(await textOf(page, 'Label3'), '3.6');
      assert.match(await textOf(page, 'PracticeTexts'), /3 こ中 3 こです$/);
      // "終了" ends it as fomiru ends, by its own name.
      await click(page, 'Command2');
      await page.waitForFunction(() => !document.getElementById('ended').hidden);
      assert.match(
          await page.$eval('#ended', (node) => node.textContent), /ふぉみる れんしゅうを終了しました/);
      assert.equal(await page.title(), 'ふぉみる れんしゅう（終了）');
    });

    // Every pair of the tests' table (testsupport/PracticePairs.h), each by
    // the three pupils, driven inside the page (a key or a tap dispatched
    // on the asked cell, each answered before the next): the board as the
    // demonstration finishes the pair, the product, the count of first
    // tries and, for the pupil wrong twice, a hint at every ask.
    it('every pair of the table, by every pupil, ends with the demonstration\'s board', async () => {
      const pairs = practicePairs();
      const demonstration = await openProgram(engine, server.url);
      await click(demonstration, 'Option1(1)');
      await settled(demonstration);
      await demonstration.evaluate(installDriver);
      const finished = await demonstration.evaluate(async (pairs) => {
        const out = {};
        for (const [name, a, b] of pairs) {
          out[name] = await globalThis.practiceDriver.enter(a, b);
        }
        return out;
      }, pairs);
      await demonstration.close();

      const page = await openProgram(engine, new URL('practice.html', server.url).href);
      await page.evaluate(installDriver);
      for (const tries of [0, 1, 2]) {
        const results = await page.evaluate(async (pairs, finished, tries) => {
          const out = {};
          for (const [name, a, b] of pairs) {
            try {
              out[name] = await globalThis.practiceDriver.practise(a, b, finished[name], tries);
            } catch (error) {
              out[name] = {faults: [`${error}`]};
            }
          }
          return out;
        }, pairs, finished, tries);
        for (const [name] of pairs) {
          const result = results[name];
          const what = `${name}, ${tries} wrong tries an ask`;
          assert.deepEqual(result.faults, [], what);
          assert.deepEqual(result.board, finished[name].board, what);
          assert.equal(result.product, finished[name].product, what);
          if (result.asks > 0) {
            const right = tries === 0 ? result.asks : 0;
            assert.match(result.texts, new RegExp(`1回で正しく書けたのは、${result.asks} こ中 ${right} こです$`), what);
          }
          assert.equal(result.hints, tries === 2 ? result.asks : 0, `${what}: the hints`);
        }
      }
      assert.deepEqual(await page.errors(), []);
    });
  });
});
