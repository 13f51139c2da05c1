// SPDX-License-Identifier: MIT
// The page as a whole: the service worker serving the program with the
// server gone, the self-contained fomiru.html (and the practice's
// fomiru-renshuu.html) from file://, and "終了".
import assert from 'node:assert/strict';
import {after, before, describe, it} from 'node:test';

import {allEngines, click, fileUrl, focused, forEachEngine, openProgram, rowText, serve, settled, textOf, typeInto, visible} from './harness.mjs';

let server;

before(async () => {
  server = await serve();
});

after(async () => {
  await server?.stop();
});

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
        const offline = await openProgram(context, own.url);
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

    it('fomiru-renshuu.html, the practice in one file, runs from file:// too', async () => {
      const page = await openProgram(engine, new URL('fomiru-renshuu.html', fileUrl).href);
      assert.match(await page.title(), /ふぉみる れんしゅう/);
      await typeInto(page, 'Text1', '1.2');
      await typeInto(page, 'Text2', '3');
      await click(page, 'Command1');
      await settled(page);
      assert.equal(await focused(page), 'Label7(0)');
      await page.keyboard.type('63');
      await page.keyboard.press('ArrowLeft');
      await page.keyboard.press('Enter');
      await settled(page);
      assert.equal(await textOf(page, 'Label3'), '3.6');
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
