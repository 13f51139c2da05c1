// SPDX-License-Identifier: MIT
// The practice page in each engine, served beside the demonstration: a
// pupil enters a pair and answers every ask on the asked cell (digits and
// the point by the keyboard, the strikes by a tap), each answer read off
// the demonstration's finished board of the same pair, right at once or
// after wrong tries, and ends with the demonstration's board, its product
// and the count of first tries.
import assert from 'node:assert/strict';
import {after, before, describe, it} from 'node:test';

import {allEngines, click, focused, forEachEngine, openProgram, serve, settled, textOf, typeInto} from './harness.mjs';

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

    it('keys typed ahead of the module go to the asks in turn, and Backspace takes back', async () => {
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
    });
  });
});
