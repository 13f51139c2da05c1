// SPDX-License-Identifier: MIT
// The practice page in each engine, served beside the demonstration: a
// pupil enters a pair, answers every ask from the keyboard on the asked
// cell, each answer read off the demonstration's finished board of the same
// pair, and ends with the demonstration's board and its product.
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
      shown[info.name] = visible ? `${node.textContent} at ${node.style.left},${node.style.top} ${node.style.width}x${
                                       node.style.height}` :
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

forEachEngine(allEngines, (engine) => {
  describe('practice', () => {
    const cases = [{a: '88.88', b: '0.888', product: '78.92544'}];
    for (const c of cases) {
      it(`${c.a} x ${c.b} answered right at every ask ends with the demonstration's board`, async () => {
        const demonstration = await openProgram(engine, server.url);
        await click(demonstration, 'Option1(1)');
        await enter(demonstration, c.a, c.b);
        assert.equal(await textOf(demonstration, 'Label3'), c.product);
        const finished = await board(demonstration);
        await demonstration.close();

        const page = await openProgram(engine, new URL('practice.html', server.url).href);
        assert.equal(await page.title(), 'ふぉみる れんしゅう');
        await enter(page, c.a, c.b);
        assert.equal(await textOf(page, 'Label3'), '', 'the product waits for the last ask');
        const places = c.product.length - c.product.indexOf('.') - 1;
        let asks = 0;
        for (; asks < kMostAsks && (await focused(page)) !== 'Command3'; ++asks) {
          const cell = await focused(page);
          assert.match(cell, /^Label\d+\(\d+\)$/, `ask ${asks} has the focus on a cell`);
          if ((await textOf(page, cell)) === '') {
            // A digit: the one the demonstration wrote there.
            const digit = finished[cell].split(' ')[0];
            assert.match(digit, /^\d$/, `ask ${asks}: ${cell} holds a digit in the demonstration`);
            await page.keyboard.type(digit);
          } else {
            // The point, on a written cell of the product's row: moved to
            // its place and confirmed.
            for (let i = 0; i < places; ++i) {
              await page.keyboard.press('ArrowLeft');
            }
            await page.keyboard.press('Enter');
          }
          await settled(page);
        }
        assert.ok(asks < kMostAsks, `the asks came to an end (${asks})`);
        assert.equal(await textOf(page, 'Label3'), c.product);
        assert.deepEqual(await board(page), finished);
      });
    }
  });
});
