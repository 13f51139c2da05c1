// SPDX-License-Identifier: MIT
// The element table and the geometry: every element made once, named as on
// the desktop, each where the board's layout tables put it at two viewport
// sizes, laid out again on a resize (inside a pause too), kept at the
// minimum below it, and the long texts fitted to their boxes. The first
// browser test of an engine: a page and module that disagree on a value
// fail here, naming the element and the value.
import assert from 'node:assert/strict';
import {after, before, describe, it} from 'node:test';

import {boardSize, kFrameHeight, kFrameWidth, kTwipsPerPixel, layoutDifferences, tables} from '../layout.mjs';

import {allEngines, click, focused, forEachEngine, openProgram, serve, settled, textOf, typeInto} from './harness.mjs';

let server;

before(async () => {
  server = await serve();
});

after(async () => {
  await server?.stop();
});

// Every element's box in CSS pixels from its container's client area (the
// board, or the frame for the radio buttons), its font size in pixels and
// its line's end points, as the browser laid them out; the board's size.
function geometry(page) {
  return page.evaluate(() => {
    const result = {};
    for (const node of document.querySelectorAll('#Form1 [id]')) {
      const container = node.parentElement;
      const outer = container.getBoundingClientRect();
      const box = node.getBoundingClientRect();
      const shown = !node.hasAttribute('hidden');
      const at = {
        left: shown ? box.left - outer.left - container.clientLeft : parseFloat(node.style.left),
        top: shown ? box.top - outer.top - container.clientTop : parseFloat(node.style.top),
        width: shown ? box.width : parseFloat(node.style.width),
        height: shown ? box.height : parseFloat(node.style.height),
        font: parseFloat(getComputedStyle(node).fontSize),
      };
      const line = node.querySelector('line');
      if (line) {
        const left = parseFloat(node.style.left);
        const top = parseFloat(node.style.top);
        Object.assign(at, {
          x1: left + Number(line.getAttribute('x1')),
          y1: top + Number(line.getAttribute('y1')),
          x2: left + Number(line.getAttribute('x2')),
          y2: top + Number(line.getAttribute('y2')),
          lineWidth: Number(line.getAttribute('stroke-width'))
        });
      }
      result[node.id] = at;
    }
    const form = document.getElementById('Form1').getBoundingClientRect();
    result.Form1 = {width: form.width, height: form.height};
    return result;
  });
}

forEachEngine(allEngines, (engine) => {
  describe('geometry', () => {
    // The design size (no scaling) and a larger screen (scaled both ways).
    const viewports = [{width: 837, height: 495}, {width: 1280, height: 800}];
    for (const viewport of viewports) {
      it(`every element at ${viewport.width} x ${viewport.height}`, async () => {
        const page = await openProgram(engine, server.url, viewport);
        const actual = await geometry(page);
        assert.deepEqual(actual.Form1, viewport);
        assert.deepEqual(layoutDifferences(actual, tables(viewport)), []);
        // Every board element is there exactly once, named as on the desktop.
        const names = await page.evaluate(() => [...document.querySelectorAll('#Form1 [id]')].map((node) => node.id));
        assert.equal(new Set(names).size, names.length);
        assert.ok(names.includes('Label7(3)') && names.includes('Line2(5)') && names.includes('Option1(1)'));
        await page.close();
      });
    }

    it('a resize of the viewport lays the board out again, also inside a pause', async () => {
      const page = await openProgram(engine, server.url, {width: 837, height: 495});
      await typeInto(page, 'Text1', '9.9');
      await typeInto(page, 'Text2', '9.9');
      await click(page, 'Command1');
      assert.equal(await settled(page), 'gate');
      const larger = {width: 1280, height: 800};
      await page.setViewport(larger);
      assert.equal(await settled(page), 'gate');
      const expected = tables(larger).boxes.find((box) => box.name === 'Command3');
      const actual = (await geometry(page)).Command3;
      assert.ok(Math.abs(actual.left - Math.round(expected.left / kTwipsPerPixel)) <= 1);
      assert.ok(Math.abs(actual.top - Math.round(expected.top / kTwipsPerPixel)) <= 1);
      assert.equal(await focused(page), 'Command4');
      await page.close();
    });

    // Below the minimum both ways, and below its width only, where "終了"
    // would cover the product (half a laptop's screen); no narrower than
    // MiniBrowser's window can be (447 px).
    for (const viewport of [{width: 480, height: 200}, {width: 683, height: 328}]) {
      it(`below the minimum size the board keeps it and the page scrolls, at ${viewport.width} x ${viewport.height}`,
         async () => {
           const page = await openProgram(engine, server.url, viewport);
           const board = boardSize(viewport);
           assert.deepEqual((await geometry(page)).Form1, board);
           assert.ok(board.width > viewport.width, 'the viewport is not below the minimum width');
           const scroll = await page.evaluate(() => document.documentElement.scrollWidth);
           assert.equal(scroll, board.width);
           await page.close();
         });
    }

    // Texts the face draws wider than their box at the design's size: each
    // is set smaller by the board, and then fits, at both viewport sizes.
    for (const viewport of viewports) {
      it(`long texts fit their box at ${viewport.width} x ${viewport.height}`, async () => {
        const page = await openProgram(engine, server.url, viewport);
        await typeInto(page, 'Text1', '8888');
        await typeInto(page, 'Text2', '0.888');
        await click(page, 'Command1');
        await settled(page);
        assert.equal(await textOf(page, 'Label3'), '7892.544');
        for (const id of ['Text1', 'Text2', 'Label3']) {
          const at = await page.$eval(`[id="${id}"]`, (node) => ({
                                                        scroll: node.scrollWidth,
                                                        client: node.clientWidth,
                                                        font: parseFloat(getComputedStyle(node).fontSize),
                                                      }));
          assert.ok(at.scroll <= at.client, `${id}: ${at.scroll} px of text in ${at.client}`);
          // The resize rule's 28 pt of the fields and 36 pt of the product, by
          // the board's font scale.
          const outer = {
            width: viewport.width * kTwipsPerPixel + kFrameWidth,
            height: viewport.height * kTwipsPerPixel + kFrameHeight
          };
          const scale = outer.width > 12795 ? Math.min(outer.width / 12800, outer.height / 8000) : 1;
          const designed = (id === 'Label3' ? 36 : 28) * 4 / 3 * scale;
          // (The board's scale is a float: a hair off the exact one.)
          assert.ok(at.font < 0.995 * designed, `${id}: ${at.font} px, not set smaller than ${designed}`);
        }
        await page.close();
      });
    }
  });
});
