// SPDX-License-Identifier: MIT
// The page as a whole: the geometry of every element at two viewport sizes
// against the board's layout tables, the service worker serving the program
// with the server gone, the self-contained fomiru.html from file://, and
// "終了".
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import path from 'node:path';
import {after, before, describe, it} from 'node:test';
import {fileURLToPath} from 'node:url';

import {allEngines, click, fileUrl, focused, forEachEngine, openProgram, rowText, serve, settled, textOf, typeInto, visible} from './harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const layoutTool = path.resolve(
    process.env.FOMIRU_LAYOUT_TABLES || path.join(here, '../../../build-web/testsupport/tools/layout_tables.js'));
const kTwipsPerPixel = 15;
const kFrameWidth = 240;
const kFrameHeight = 570;

let server;

before(async () => {
  server = await serve();
});

after(async () => {
  await server?.stop();
});

function tables(viewport) {
  const width = viewport.width * kTwipsPerPixel + kFrameWidth;
  const height = viewport.height * kTwipsPerPixel + kFrameHeight;
  const output = execFileSync(
      'node', ['--no-experimental-fetch', layoutTool, String(width), String(height)],
      {encoding: 'utf8', timeout: 20000});
  return JSON.parse(output);
}

// Every element's box in CSS pixels from its container's client area (the
// board, or the frame for the radio buttons), its font size in pixels and
// its line's end points.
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

async function runNineNine(page) {
  await click(page, 'Option1(1)');
  await typeInto(page, 'Text1', '9.9');
  await typeInto(page, 'Text2', '9.9');
  await click(page, 'Command1');
  await settled(page);
  assert.equal(await rowText(page, 'Label11', 7), '9801');
  assert.equal(await textOf(page, 'Label3'), '98.01');
}

forEachEngine(allEngines, (engine) => {
  describe('geometry', () => {
    // The design size (no scaling) and a larger screen (scaled both ways).
    const viewports = [{width: 837, height: 495}, {width: 1280, height: 800}];
    for (const viewport of viewports) {
      it(`every element at ${viewport.width} x ${viewport.height}`, async () => {
        const page = await openProgram(engine, server.url, viewport);
        const expected = tables(viewport);
        const actual = await geometry(page);
        assert.deepEqual(actual.Form1, viewport);
        const near = (a, b, what) => assert.ok(Math.abs(a - b) <= 1, `${what}: ${a}, table ${b}`);
        for (const box of expected.boxes) {
          const at = actual[box.name];
          assert.ok(at, `${box.name} is on the page`);
          near(at.left, Math.round(box.left / kTwipsPerPixel), `${box.name} left`);
          near(at.top, Math.round(box.top / kTwipsPerPixel), `${box.name} top`);
          // Sized to its text, or its font set smaller to fit it: there the
          // table's value is not the box's.
          if (!box.sizedToText) {
            near(at.width, Math.round(box.width / kTwipsPerPixel), `${box.name} width`);
            near(at.height, Math.round(box.height / kTwipsPerPixel), `${box.name} height`);
          }
          if (box.font > 0 && !box.shrinksToFit) {
            // Points to CSS pixels: 96 pixels to the inch, 72 points.
            assert.ok(
                Math.abs(at.font - (box.font * 4) / 3) < 0.05, `${box.name} font ${at.font}px, table ${box.font}pt`);
          }
        }
        for (const line of expected.lines) {
          const at = actual[line.name];
          assert.ok(at, `${line.name} is on the page`);
          for (const end of ['x1', 'y1', 'x2', 'y2']) {
            near(at[end], line[end] / kTwipsPerPixel, `${line.name} ${end}`);
          }
          assert.equal(at.lineWidth, line.width, `${line.name} width`);
        }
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
      await settled(page);
      await page.setViewport({width: 1280, height: 800});
      await settled(page);
      const expected = tables({width: 1280, height: 800}).boxes.find((box) => box.name === 'Command3');
      const actual = (await geometry(page)).Command3;
      assert.ok(Math.abs(actual.left - Math.round(expected.left / kTwipsPerPixel)) <= 1);
      assert.ok(Math.abs(actual.top - Math.round(expected.top / kTwipsPerPixel)) <= 1);
      assert.equal(await focused(page), 'Command4');
      await page.close();
    });

    it('below the minimum size the board keeps it and the page scrolls', async () => {
      // Below the minimum both ways, and no narrower than MiniBrowser's
      // window can be (447 px).
      const page = await openProgram(engine, server.url, {width: 480, height: 200});
      const form = (await geometry(page)).Form1;
      assert.deepEqual(form, {
        width: Math.ceil((10000 - kFrameWidth) / kTwipsPerPixel),
        height: Math.ceil((4400 - kFrameHeight) / kTwipsPerPixel)
      });
      await page.close();
    });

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

  describe('offline', () => {
    // A first visit, in a fresh context: the page loaded, its worker ready.
    async function firstVisit(context, url) {
      const page = await context.open(url);
      await page.evaluate(async () => {
        await navigator.serviceWorker.ready;
      });
      return page;
    }

    it('after one visit the service worker serves the program with the server gone', async () => {
      const own = await serve();
      const context = await engine.context();
      try {
        await firstVisit(context, own.url);
        await own.stop();
        const offline = await context.open(own.url);
        await offline.waitForFunction(() => document.activeElement && document.activeElement.id === 'Text1');
        await runNineNine(offline);
        const font = await offline.evaluate(() => [...document.fonts].some((face) => face.status === 'loaded'));
        assert.ok(font, 'the board face loaded offline');
        // What installing on a home screen fetches comes from the cache too.
        const icons = await offline.evaluate(async () => {
          const manifest = await (await fetch('manifest.webmanifest')).json();
          const touch = await fetch(document.querySelector('link[rel="apple-touch-icon"]').href);
          return {manifest: manifest.name, touch: touch.ok && touch.headers.get('content-type')};
        });
        assert.deepEqual(icons, {manifest: 'ふぉみる', touch: 'image/png'});
      } finally {
        await context.close();
        await own.stop();
      }
    });

    it('installs as an app, as Chromium judges it', {skip: engine.lacks('cdp')}, async () => {
      const context = await engine.context();
      try {
        const page = await firstVisit(context, server.url);
        // Installable as an app (a Chromebook's "install"): Chromium finds
        // nothing missing in the manifest, its icons or the worker. The test's
        // fresh context is an incognito one, where nothing installs.
        const session = await page.puppeteer.createCDPSession();
        const {installabilityErrors} = await session.send('Page.getInstallabilityErrors');
        assert.deepEqual(installabilityErrors.map((error) => error.errorId).filter((id) => id !== 'in-incognito'), []);
      } finally {
        await context.close();
      }
    });
  });

  describe('fomiru.html', () => {
    it('runs from file:// with everything inlined and nothing refused by its policy', async () => {
      const page = await openProgram(engine, fileUrl);
      await typeInto(page, 'Text1', '88.88');
      await typeInto(page, 'Text2', '0.888');
      await click(page, 'Command1');
      await settled(page);
      for (let gate = 0; gate < 4; ++gate) {
        assert.equal(await focused(page), 'Command4');
        await click(page, 'Command4');
        await settled(page);
      }
      assert.equal(await rowText(page, 'Label11', 7), '7892544');
      assert.equal(await textOf(page, 'Label3'), '78.92544');
      assert.deepEqual(await page.errors(), []);
      await page.close();
    });
  });

  describe('終了', () => {
    it('ends the program, also from inside a pause, says so in Japanese and starts again', async () => {
      const page = await openProgram(engine, server.url);
      await typeInto(page, 'Text1', '88.88');
      await typeInto(page, 'Text2', '0.888');
      await click(page, 'Command1');
      await settled(page);
      assert.equal(await focused(page), 'Command4');
      await click(page, 'Command2');
      await page.waitForFunction(() => !document.getElementById('ended').hidden);
      assert.equal(await page.$eval('#Form1', (node) => node.hidden && node.childElementCount === 0), true);
      assert.match(await page.$eval('#ended', (node) => node.textContent), /終了しました/);
      assert.equal(await page.evaluate(() => document.activeElement.id), 'restart');
      // Marks this document, so only the reloaded one can satisfy the wait.
      await page.evaluate(() => {
        window.beforeRestart = true;
      });
      await page.keyboard.press('Enter');
      await page.waitForFunction(
          () => !window.beforeRestart && document.readyState === 'complete' && document.activeElement &&
              document.activeElement.id === 'Text1');
      assert.equal(await visible(page, 'Command4'), true);
      assert.equal(await textOf(page, 'Text1'), '');
      await page.close();
    });
  });
});
