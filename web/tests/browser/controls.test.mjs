// SPDX-License-Identifier: MIT
// A press lands on what the pupil aims at. On the screens a school has (a
// laptop at 100 % and 200 %, a half-screen window as wide, 640 x 360 at
// 200 %, 300 % and 400 %, an old 4:3 screen, an iPad's touch screen, each
// again with an on-screen keyboard taking 45 % of its height), with a run
// waiting at its first gate, so that every control and the product show:
// each control scrolled into view is what a press at its middle reaches,
// and no control lies over another one or over the product. The window's
// test holds it to the same at the same sizes (app/tests/Form1GeometryTest).
import assert from 'node:assert/strict';
import {after, before, describe, it} from 'node:test';

import {allEngines, click, forEachEngine, openProgram, serve, settled, typeInto} from './harness.mjs';

let server;

before(async () => {
  server = await serve();
});

after(async () => {
  await server?.stop();
});

const kScreens = [
  {name: 'a laptop', viewport: {width: 1366, height: 768}},
  {name: 'a laptop at 200 %', viewport: {width: 683, height: 384, deviceScaleFactor: 2}},
  {name: 'a half-screen window at 200 %', viewport: {width: 683, height: 328, deviceScaleFactor: 2}},
  {name: '1280 x 720 at 200 %', viewport: {width: 640, height: 360, deviceScaleFactor: 2}},
  {name: '1366 x 768 at 300 %', viewport: {width: 455, height: 256, deviceScaleFactor: 3}},
  {name: '1366 x 768 at 400 %', viewport: {width: 341, height: 192, deviceScaleFactor: 4}},
  {name: 'a 4:3 screen', viewport: {width: 1024, height: 768}},
  {name: 'an iPad in portrait', viewport: {width: 810, height: 1080, isMobile: true, hasTouch: true}},
];

// Every control a pupil presses, in the order a miss is told.
const kControls = [
  'Text1', 'Text2', 'Command1', 'Command2', 'Command3', 'Command4', 'Command5', 'Frame1', 'Option1(0)', 'Option1(1)'
];

// What goes wrong for a pupil's press: each shown control, and the product,
// scrolled to its middle as far as the page scrolls, whatever a press there
// would reach instead of it (on the product: a control); and each control
// whose box meets another's or the product's, in CSS pixels of the board.
function misses(page) {
  return page.evaluate((ids) => {
    const out = [];
    const form = document.getElementById('Form1');
    const boxOf = (node) => {
      const r = node.getBoundingClientRect();
      const f = form.getBoundingClientRect();
      return {left: r.left - f.left, top: r.top - f.top, right: r.right - f.left, bottom: r.bottom - f.top};
    };
    const meet = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    const controls = ids.map((id) => document.getElementById(id)).filter((node) => node && !node.closest('[hidden]'));
    const label3 = document.getElementById('Label3');
    const product = boxOf(label3);
    label3.scrollIntoView({block: 'center', inline: 'center'});
    const r = label3.getBoundingClientRect();
    const onProduct = document.elementFromPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    const taken = controls.find((node) => node.contains(onProduct));
    if (taken) {
      out.push(`a press on the middle of the product reaches ${taken.id}`);
    }
    controls.forEach((node, i) => {
      const box = boxOf(node);
      if (meet(box, product)) {
        out.push(`${node.id} lies over the product`);
      }
      // A frame holds its radio buttons.
      for (const other of controls.slice(i + 1)) {
        if (!node.contains(other) && meet(box, boxOf(other))) {
          out.push(`${node.id} and ${other.id} overlap`);
        }
      }
      node.scrollIntoView({block: 'center', inline: 'center'});
      const r = node.getBoundingClientRect();
      const hit = document.elementFromPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
      if (!hit || !node.contains(hit)) {
        const what = hit ? hit.closest('[id]')?.id || hit.tagName : 'nothing';
        out.push(`a press on the middle of ${node.id} reaches ${what}`);
      }
    });
    window.scrollTo(0, 0);
    return out;
  }, kControls);
}

forEachEngine(allEngines, (engine) => {
  describe('a press reaches its control', () => {
    for (const screen of kScreens) {
      const cut = {...screen.viewport, height: Math.round(screen.viewport.height * 0.55)};
      for (const [name, viewport] of [[screen.name, screen.viewport], [`${screen.name}, a keyboard up`, cut]]) {
        const skip = engine.tooNarrow(viewport.width) || (viewport.isMobile && engine.lacks('mobile'));
        it(`${name}: ${viewport.width} x ${viewport.height}`, {skip}, async () => {
          const page = await openProgram(engine, server.url, viewport);
          if (!viewport.isMobile) {
            // The screen as asked (a touch screen's width is the page's own).
            const made = await page.evaluate(() => [window.innerWidth, window.innerHeight, window.devicePixelRatio]);
            assert.deepEqual(made, [viewport.width, viewport.height, viewport.deviceScaleFactor ?? 1]);
          }
          await typeInto(page, 'Text1', '88.88');
          await typeInto(page, 'Text2', '0.888');
          await click(page, 'Command1');
          assert.equal(await settled(page), 'gate');
          assert.deepEqual(await misses(page), []);
          assert.deepEqual(await page.errors(), []);
          await page.close();
        });
      }
    }
  });
});
