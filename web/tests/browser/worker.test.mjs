// SPDX-License-Identifier: MIT
// The service worker over the life of a site: the site replaced by a changed
// build whose files are dated days back (so the browser's HTTP cache holds
// the older ones), the other pages of the worker's folder, the other caches
// of the origin, and the notice read from a host that names no charset.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, describe, it} from 'node:test';

import {cacheContents, changedBuild, controlled, deploy, keptFiles, madeOf, namesIn, sha256, started, workerOf, works} from './deployment.mjs';
import {allEngines, forEachEngine, openProgram, serve, site} from './harness.mjs';

let root;
let second;

before(() => {
  root = fs.mkdtempSync(path.join(os.tmpdir(), 'fomiru-worker-'));
  second = changedBuild(root);
});

after(async () => {
  if (root) {
    fs.rmSync(root, {recursive: true, force: true});
  }
});

// A navigation that finds no server: puppeteer's goto fails with it, and
// WebKit shows it as its error page's text.
const kRefused = /CONNECTION_REFUSED|Connection refused/;
const shownText = (page) => page.evaluate(() => (document.body ? document.body.innerText : ''));

forEachEngine(allEngines, (engine) => {
  // What a navigation's answer tells, as far as the engine's driver says it:
  // the HTTP status, whether the service worker gave it, the page's title.
  const told = (answer) => {
    const known = {...answer};
    if (engine.lacks('response')) {
      delete known.status;
    }
    if (engine.lacks('workerResponse')) {
      delete known.worker;
    }
    return known;
  };

  describe('service worker', () => {
    it('a changed build reaches the device whole, on the load after the one that finds it', async () => {
      const served = path.join(root, 'served');
      deploy(site, served, 5);
      const server = await serve(served);
      const context = await engine.context();
      try {
        // Another program of the origin and another copy of fomiru in another
        // folder keep caches of their own, which no update may touch; the
        // cache of an earlier build's worker goes.
        const other = await context.open(server.url + 'other.html');
        const foreign = ['notes', 'fomiru-notes', `fomiru ${server.url}elsewhere/ 0123456789abcdef`];
        await other.evaluate(async (names) => {
          for (const name of names) {
            await (await caches.open(name)).put('/kept', new Response(name));
          }
        }, [...foreign, 'fomiru-0123456789abcdef']);

        const page = await openProgram(context, server.url);
        await controlled(page);
        const first = namesIn(site);
        assert.deepEqual(await madeOf(page), {...first, second: false});

        deploy(second, served, 2);
        // The load that finds the new build is still wholly the old one.
        await page.reload();
        await started(page);
        assert.deepEqual(await madeOf(page), {...first, second: false});
        const own = `fomiru ${server.url} ${workerOf(second).version}`;
        await page.waitForFunction(async (own) => {
          const registration = await navigator.serviceWorker.getRegistration();
          const names = await caches.keys();
          return registration.active && registration.active.state === 'activated' && !registration.waiting &&
              !registration.installing && names.includes(own) &&
              !names.some((name) => name.startsWith('fomiru http') && name !== own && !name.includes('elsewhere'));
        }, {timeout: 30000, polling: 200}, own);

        // The next load is wholly the new one, and the program runs.
        await page.reload();
        await started(page);
        assert.deepEqual(await madeOf(page), {...namesIn(second), second: true});
        await works(page);

        // Every file the worker keeps is the new build's, and nothing else;
        // the other caches are as they were.
        const contents = await cacheContents(page);
        assert.deepEqual(contents[own], keptFiles(second, server.url));
        for (const name of foreign) {
          assert.deepEqual(contents[name], {[new URL('/kept', server.url).href]: sha256(name)}, name);
        }
        assert.deepEqual(Object.keys(contents).sort(), [own, ...foreign].sort());
        assert.deepEqual(await page.errors(), []);
      } finally {
        await context.close();
        await server.stop();
      }
    });

    it('answers only for its own files; the folder\'s other pages come from the server, or fail offline', async (t) => {
      for (const what of ['response', 'workerResponse']) {
        if (engine.lacks(what)) {
          t.diagnostic(`${what} not checked: ${engine.lacks(what)}`);
        }
      }
      const served = path.join(root, 'scope');
      deploy(second, served, 2);
      const server = await serve(served);
      const context = await engine.context();
      try {
        const page = await openProgram(context, server.url);
        await controlled(page);
        const visit = async (address) => {
          const response = await page.goto(server.url + address);
          return told({status: response?.status(), worker: response?.fromServiceWorker(), title: await page.title()});
        };
        assert.deepEqual(await visit('other.html'), told({status: 200, worker: false, title: 'other'}));
        assert.deepEqual(await visit('sub/'), told({status: 200, worker: false, title: 'sub'}));
        // http.server's own page for an address it does not have.
        assert.deepEqual(await visit('no-such-page.html'), told({status: 404, worker: false, title: 'Error response'}));
        // The program's own page, which names itself once it runs: its
        // title at load is not its own yet, and is left out.
        const program = async (address) => {
          const answer = await visit(address);
          delete answer.title;
          await started(page);
          return answer;
        };
        assert.deepEqual(await program('?from=bookmark'), told({status: 200, worker: true}));

        await server.stop();
        for (const address of ['', 'index.html', '?from=bookmark']) {
          assert.deepEqual(await program(address), told({status: 200, worker: true}), address);
        }
        // Pages never visited fail as they would without a worker; the ones
        // visited may come from the browser's HTTP cache, never from the worker.
        // Each from a blank page: Firefox's driver loses a navigation that
        // starts from its error page.
        for (const address of ['never-visited.html', 'sub/never-visited.html', 'no-such-page.html']) {
          await page.goto('about:blank');
          assert.match(await page.goto(server.url + address).then(() => shownText(page), String), kRefused, address);
        }
        for (const [address, title] of [['other.html', 'other'], ['sub/', 'sub']]) {
          await page.goto('about:blank');
          const shown = await visit(address).catch((error) => String(error));
          if (typeof shown === 'string') {
            assert.match(shown, kRefused, address);
          } else if (shown.title === title) {
            assert.deepEqual(shown, told({status: 200, worker: false, title}), address);
          } else {
            assert.match(await shownText(page), kRefused, address);
          }
        }
      } finally {
        await context.close();
        await server.stop();
      }
    });
  });

  describe('the notice', () => {
    it('reads right from a host that sends text/plain without a charset', async () => {
      const server = await serve();
      const page = await engine.open(server.url);
      try {
        for (const name of ['NOTICE.txt', 'fomiru-gothic-LICENSE.txt']) {
          await page.goto(server.url + name);
          const type = await page.evaluate(async () => (await fetch(location.href)).headers.get('content-type'));
          assert.equal(type, 'text/plain', name);
          const text = await page.evaluate(() => ({charset: document.characterSet, body: document.body.innerText}));
          assert.equal(text.charset, 'UTF-8', name);
          const expected = fs.readFileSync(path.join(site, name), 'utf8').replace(/^\ufeff/, '');
          assert.equal(text.body.trim(), expected.trim(), name);
        }
      } finally {
        await page.close();
        await server.stop();
      }
    });
  });
});
