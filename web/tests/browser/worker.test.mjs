// SPDX-License-Identifier: MIT
// The service worker over the life of a site: the site replaced by a changed
// build whose files are dated days back (so the browser's HTTP cache holds
// the older ones), the other pages of the worker's folder, the other caches
// of the origin, and the notice read from a host that names no charset.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, describe, it} from 'node:test';
import {fileURLToPath} from 'node:url';

import {allEngines, click, forEachEngine, openProgram, serve, settled, site, textOf, typeInto} from './harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const sources = path.resolve(here, '../../..');
const buildWeb = path.resolve(site, '..');
const kDay = 24 * 3600 * 1000;

let root;
let second;

// The Python, Node and font paths of the CMake cache, as the build used them.
function cached(name) {
  const line = fs.readFileSync(path.join(buildWeb, '..', 'CMakeCache.txt'), 'utf8')
                   .split('\n')
                   .find((entry) => entry.startsWith(`${name}:`));
  return line.slice(line.indexOf('=') + 1);
}

// The same build with its page script, style and module changed, as the
// next release of the site would be.
function changedBuild(dir) {
  const page = path.join(dir, 'page');
  fs.cpSync(path.join(sources, 'web/page'), page, {recursive: true});
  // The part of the page script that runs as a plain script, after the
  // bundled modules.
  fs.appendFileSync(path.join(page, 'module-settings.js'), '\nglobalThis.fomiruSecondBuild = true;\n');
  fs.appendFileSync(path.join(page, 'fomiru.css'), '\n/* the second build */\n');
  const module = path.join(dir, 'module');
  fs.mkdirSync(module);
  fs.writeFileSync(
      path.join(module, 'fomiru.js'),
      fs.readFileSync(path.join(buildWeb, 'fomiru.js'), 'utf8') + '\n// the second build\n');
  fs.copyFileSync(path.join(buildWeb, 'fomiru.wasm'), path.join(module, 'fomiru.wasm'));
  const out = path.join(dir, 'site');
  execFileSync(
      cached('FOMIRU_SITE_PYTHON'),
      [
        path.join(sources, 'web/build_site.py'), '--page', page, '--module', path.join(module, 'fomiru.js'), '--single',
        path.join(buildWeb, 'fomiru-single.js'), '--contract', path.join(buildWeb, 'page-contract.json'), '--sources',
        sources, '--font', cached('FOMIRU_SOURCE_FONT'), '--font-copyright', cached('FOMIRU_FONT_COPYRIGHT'), '--node',
        cached('FOMIRU_NODE'), '--out', out
      ],
      {stdio: 'ignore', timeout: 60000});
  return out;
}

// The folder a school serves: the program, a page of its own beside it and
// one in a sub-folder, every file dated `daysBack` days back.
function deploy(build, served, daysBack) {
  fs.rmSync(served, {recursive: true, force: true});
  fs.cpSync(build, served, {recursive: true});
  fs.writeFileSync(path.join(served, 'other.html'), '<!DOCTYPE html><title>other</title><p>the school\'s own page</p>');
  fs.mkdirSync(path.join(served, 'sub'));
  fs.writeFileSync(path.join(served, 'sub/index.html'), '<!DOCTYPE html><title>sub</title><p>a sub-folder</p>');
  const when = new Date(Date.now() - daysBack * kDay);
  const walk = (dir) => {
    for (const entry of fs.readdirSync(dir, {withFileTypes: true})) {
      const file = path.join(dir, entry.name);
      if (entry.isDirectory()) {
        walk(file);
      }
      fs.utimesSync(file, when, when);
    }
  };
  walk(served);
}

// The worker's cache name and its file list, as the build wrote them.
function workerOf(build) {
  const text = fs.readFileSync(path.join(build, 'sw.js'), 'utf8');
  return {
    version: /const CACHE = PREFIX \+ '([0-9a-f]+)'/.exec(text)[1],
    files: JSON.parse(/const FILES = (\[.*\]);/.exec(text)[1])
  };
}

const sha256 = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex');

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

async function started(page) {
  await page.waitForFunction(() => document.activeElement && document.activeElement.id === 'Text1');
  await settled(page);
}

// Until this page's worker has started and controls it.
function controlled(page) {
  return page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) {
      await new Promise(
          (resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve, {once: true}));
    }
  });
}

// What the running page is made of: its scripts and style by name, the
// module it fetched, and whether the changed build's page script ran.
function madeOf(page) {
  return page.evaluate(() => ({
                         scripts: [...document.scripts].map((script) => script.getAttribute('src')),
                         style: document.querySelector('link[rel="stylesheet"]').getAttribute('href'),
                         // By name: WebKit fetches the module a second time beside its preload.
                         module: [...new Set(performance.getEntriesByType('resource')
                                                 .map((entry) => new URL(entry.name).pathname.slice(1))
                                                 .filter((name) => name.endsWith('.wasm')))],
                         second: globalThis.fomiruSecondBuild === true,
                       }));
}

function namesIn(build) {
  const index = fs.readFileSync(path.join(build, 'index.html'), 'utf8');
  const names = (pattern) => [...index.matchAll(pattern)].map((match) => match[1]);
  return {
    scripts: names(/<script src="([^"]+)"/g),
    style: names(/<link rel="stylesheet" href="([^"]+)"/g)[0],
    module: names(/href="([^"]+\.wasm)"/g)
  };
}

// Every entry of every cache of the origin, its body's hash by address.
function cacheContents(page) {
  return page.evaluate(async () => {
    const hex = (buffer) => [...new Uint8Array(buffer)].map((b) => b.toString(16).padStart(2, '0')).join('');
    const result = {};
    for (const name of await caches.keys()) {
      const cache = await caches.open(name);
      result[name] = {};
      for (const request of await cache.keys()) {
        const body = await (await cache.match(request)).arrayBuffer();
        result[name][request.url] = hex(await crypto.subtle.digest('SHA-256', body));
      }
    }
    return result;
  });
}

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
        await click(page, 'Option1(1)');
        await typeInto(page, 'Text1', '1.5');
        await typeInto(page, 'Text2', '4');
        await click(page, 'Command1');
        await settled(page);
        assert.equal(await textOf(page, 'Label3'), '6');

        // Every file the worker keeps is the new build's, and nothing else;
        // the other caches are as they were.
        const contents = await cacheContents(page);
        const expected = {};
        for (const name of workerOf(second).files) {
          const file = path.join(second, name === './' ? 'index.html' : name);
          expected[new URL(name, server.url).href] = sha256(fs.readFileSync(file));
        }
        assert.deepEqual(contents[own], expected);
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
