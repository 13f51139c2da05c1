// SPDX-License-Identifier: MIT
// A Japanese input method's composition lands in a field once. Composed as
// an input method composes, the pre-edit step by step and then the text it
// commits (CDP's Input.imeSetComposition and Input.insertText), a field
// holds what a plain <input> of the same page holds after the same steps,
// the committed text, and "=" judges that text. A write into a field while
// the pupil composes makes the browser compose anew, so this is a race with
// the module, run again and again: the steps back to back at this machine's
// speed, and back to back and 5 ms apart at a quarter of it (a low-end
// Chromebook). What the board writes while the pupil composes ("クリア"
// reaching the module) stands once the composition ends, the committed
// text after it, as in the window (app/tests/EntryFieldTest.cpp).
// Only Chromium's driver composes.
import assert from 'node:assert/strict';
import {after, before, describe, it} from 'node:test';

import {allEngines, click, forEachEngine, openProgram, serve, settled, textOf, typeInto} from './harness.mjs';

let server;

before(async () => {
  server = await serve();
});

after(async () => {
  await server?.stop();
});

// [what is composed, its field, the pre-edit step by step, what is
// committed, what the other field holds, the product "=" gives]
const kCompositions = [
  ['はちはち', 'Text1', ['は', 'はち', 'はちは', 'はちはち', '８８．８８'], '８８．８８', '0.888', '78.92544'],
  ['８', 'Text1', ['８', '８８'], '８８', '0.888', '78.144'],
  ['れい', 'Text2', ['れ', 'れい', '０．８８８'], '０．８８８', '88.88', '78.92544'],
  ['１２．５ key by key', 'Text1', ['１', '１２', '１２．', '１２．５'], '１２．５', '0.8', '10'],
];

// How the steps come, and how many times each composition is made in that
// pace: enough that the page as it wrote a composing field failed every
// run of this file, each composition in each pace, on a busy machine.
const kPaces = [
  {name: 'back to back', gapMs: 0, slowdown: 1, times: 30},
  {name: 'back to back at a quarter speed', gapMs: 0, slowdown: 4, times: 40},
  {name: '5 ms apart at a quarter speed', gapMs: 5, slowdown: 4, times: 20},
];

// The steps of an input method, into the field of `selector`, its text
// selected first, as a pupil composes over what was there. The gap between
// steps is the pupil's pace, not a wait for anything.
async function compose(page, cdp, selector, steps, committed, gapMs) {
  await page.$eval(selector, (node) => {
    node.focus();
    node.select();
  });
  for (const text of steps) {
    await cdp.send('Input.imeSetComposition', {text, selectionStart: text.length, selectionEnd: text.length});
    if (gapMs > 0) {
      await new Promise((resolve) => setTimeout(resolve, gapMs));
    }
  }
  await cdp.send('Input.insertText', {text: committed});
}

// A page of the program with the worksheet done at once ("一度に"), a plain
// <input> of its own beside the board, and a CDP session to compose with.
async function openComposing(engine) {
  const page = await openProgram(engine, server.url);
  await click(page, 'Option1(1)');
  await page.evaluate(() => {
    const plain = document.createElement('input');
    plain.id = 'plain';
    plain.style.position = 'fixed';
    plain.style.right = '0';
    plain.style.bottom = '0';
    document.body.append(plain);
  });
  await settled(page);
  return {page, cdp: await page.puppeteer.createCDPSession()};
}

// The page's CPU slowed `slowdown` times while `action` runs: the race is
// the composition's, "=" is judged at full speed.
async function slowed(cdp, slowdown, action) {
  await cdp.send('Emulation.setCPUThrottlingRate', {rate: slowdown});
  try {
    return await action();
  } finally {
    await cdp.send('Emulation.setCPUThrottlingRate', {rate: 1});
  }
}

forEachEngine(allEngines, (engine) => {
  describe('a composition lands once', () => {
    for (const pace of kPaces) {
      for (const [name, field, steps, committed, other, product] of kCompositions) {
        it(`"${name}" → "${committed}" in ${field}, ${pace.name}, ${pace.times} times: "=" gives ${product}`,
           {skip: engine.lacks('ime')}, async () => {
             const {page, cdp} = await openComposing(engine);
             await typeInto(page, field === 'Text1' ? 'Text2' : 'Text1', other);
             for (let time = 1; time <= pace.times; ++time) {
               const [shown, plain] = await slowed(cdp, pace.slowdown, async () => {
                 await compose(page, cdp, `#${field}`, steps, committed, pace.gapMs);
                 await settled(page);
                 const shown = await textOf(page, field);
                 await compose(page, cdp, '#plain', steps, committed, pace.gapMs);
                 return [shown, await textOf(page, 'plain')];
               });
               assert.equal(plain, committed, `a plain <input> holds ${plain} after the steps`);
               assert.equal(shown, plain, `${field} after ${time} of ${pace.times} times`);
               await click(page, 'Command1');
               await settled(page);
               assert.equal(await textOf(page, 'Label3'), product, `"=" after ${time} of ${pace.times} times`);
               assert.equal(await textOf(page, field), committed, `${field} after "=", ${time} of ${pace.times} times`);
             }
             assert.deepEqual(await page.errors(), []);
             await page.close();
           });
      }
    }
  });

  describe('what the board writes while the pupil composes', () => {
    // "クリア" reaches the module while the pupil composes over "12" in
    // the multiplicand: clicked by a script, it moves no focus, as a tap
    // on a device whose buttons take none (and as the module takes a click
    // late). [how the composition ends, its committed text or null for
    // cancelled, what the multiplicand then holds]
    const cases = [
      ['committed', '８８', '８８'],
      ['cancelled', null, ''],
    ];
    for (const [ending, committed, expected] of cases) {
      it(`"クリア" during a composition, then ${ending}: the multiplicand holds "${expected}"`,
         {skip: engine.lacks('ime')}, async () => {
           const {page, cdp} = await openComposing(engine);
           await typeInto(page, 'Text1', '12');
           await typeInto(page, 'Text2', '0.888');
           await page.$eval('#Text1', (node) => {
             node.focus();
             node.setSelectionRange(2, 2);
           });
           await cdp.send('Input.imeSetComposition', {text: 'はち', selectionStart: 2, selectionEnd: 2});
           await page.$eval('#Command3', (node) => node.click());
           await settled(page);
           // Nothing written into the composition, nothing of it sent.
           assert.equal(await textOf(page, 'Text1'), '12はち');
           assert.equal(await textOf(page, 'Text2'), '');
           if (committed === null) {
             await cdp.send('Input.imeSetComposition', {text: '', selectionStart: 0, selectionEnd: 0});
           } else {
             await cdp.send('Input.insertText', {text: committed});
           }
           await settled(page);
           assert.equal(await textOf(page, 'Text1'), expected);
           // The board has what the field shows: "=" judges it.
           await typeInto(page, 'Text2', '0.888');
           await click(page, 'Command1');
           await settled(page);
           assert.equal(await textOf(page, 'Label3'), committed === null ? '' : '78.144');
           assert.deepEqual(await page.errors(), []);
           await page.close();
         });
    }
  });
});
