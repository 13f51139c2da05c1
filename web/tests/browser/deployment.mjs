// SPDX-License-Identifier: MIT
// Builds and deployments of the site for the worker's tests: a changed
// build as the next release would be, the previous release as it was built
// (kept as release-0d4e8dd.tar.gz), a folder served as a school serves it,
// and what a running page and the origin's caches are made of.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {click, focused, settled, site, textOf, typeInto} from './harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const sources = path.resolve(here, '../../..');
const buildWeb = path.resolve(site, '..');
const kDay = 24 * 3600 * 1000;

// The Python, Node and font paths of the CMake cache, as the build used them.
function cached(name) {
  const line = fs.readFileSync(path.join(buildWeb, '..', 'CMakeCache.txt'), 'utf8')
                   .split('\n')
                   .find((entry) => entry.startsWith(`${name}:`));
  return line.slice(line.indexOf('=') + 1);
}

// The same build with its page script, style and both modules' loaders
// changed, as the next release of the site would be, in dir/site.
export function changedBuild(dir) {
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
  fs.writeFileSync(
      path.join(module, 'practice.js'),
      fs.readFileSync(path.join(buildWeb, 'practice.js'), 'utf8') + '\n// the second build\n');
  fs.copyFileSync(path.join(buildWeb, 'practice.wasm'), path.join(module, 'practice.wasm'));
  const out = path.join(dir, 'site');
  execFileSync(
      cached('FOMIRU_SITE_PYTHON'),
      [
        path.join(sources, 'web/build_site.py'),
        '--page',
        page,
        '--module',
        path.join(module, 'fomiru.js'),
        '--single',
        path.join(buildWeb, 'fomiru-single.js'),
        '--practice',
        path.join(module, 'practice.js'),
        '--practice-single',
        path.join(buildWeb, 'practice-single.js'),
        '--contract',
        path.join(buildWeb, 'page-contract.json'),
        '--sources',
        sources,
        '--font',
        cached('FOMIRU_SOURCE_FONT'),
        '--font-copyright',
        cached('FOMIRU_FONT_COPYRIGHT'),
        '--node',
        cached('FOMIRU_NODE'),
        '--out',
        out
      ],
      {stdio: 'ignore', timeout: 60000});
  return out;
}

// The release before this worker's (commit 0d4e8dd), as its build made it
// (without its one-file page): its worker names its cache "fomiru-" and a
// version, whatever its folder, and its pages never ask a waiting worker
// to take over. Unpacked into dir/release.
export function previousRelease(dir) {
  const out = path.join(dir, 'release');
  fs.mkdirSync(out, {recursive: true});
  execFileSync('tar', ['-xzf', path.join(here, 'release-0d4e8dd.tar.gz'), '-C', out]);
  return out;
}

// The folder a school serves: the program, a page of its own beside it and
// one in a sub-folder, every file dated `daysBack` days back (so that the
// browser's HTTP cache holds them as fresh).
export function deploy(build, served, daysBack) {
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

// The worker's cache name and its file lists, as the build wrote them:
// fomiru's own (`files`) and the practice's (`practice`, none in the
// previous release); for the previous release, its own cache name.
export function workerOf(build) {
  const text = fs.readFileSync(path.join(build, 'sw.js'), 'utf8');
  const earlier = /const CACHE = '(fomiru-[0-9a-f]{16})'/.exec(text);
  const version = earlier ? null : /const CACHE = PREFIX \+ '([0-9a-f]+)'/.exec(text)[1];
  return {
    version,
    cache: (url) => (earlier ? earlier[1] : `fomiru ${url} ${version}`),
    files: JSON.parse(/const FILES = (\[.*\]);/.exec(text)[1]),
    practice: JSON.parse(/const PRACTICE = (\[.*\]);/.exec(text)?.[1] ?? '[]'),
  };
}

export const sha256 = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex');

// Every file a build's worker keeps, its body's hash by address: fomiru's
// own, and the practice's with `practice`.
export function keptFiles(build, url, {practice = false} = {}) {
  const expected = {};
  const {files, practice: group} = workerOf(build);
  for (const name of practice ? [...files, ...group] : files) {
    const file = path.join(build, name === './' ? 'index.html' : name);
    expected[new URL(name, url).href] = sha256(fs.readFileSync(file));
  }
  return expected;
}

// Until the program has started: the focus in Text1 and, in a build whose
// page tells its tests, the module waiting for the pupil. (The previous
// release's page tells nothing.)
export async function started(page) {
  await page.waitForFunction(() => document.activeElement && document.activeElement.id === 'Text1');
  if (await page.evaluate(() => typeof FomiruPage.whenTaken === 'function')) {
    await settled(page);
  }
}

// Until this page's worker has started and controls it.
export function controlled(page) {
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
export function madeOf(page) {
  return page.evaluate(() => ({
                         scripts: [...document.scripts].map((script) => script.getAttribute('src')),
                         style: document.querySelector('link[rel="stylesheet"]').getAttribute('href'),
                         // By name: a page's module may be fetched more than once.
                         module: [...new Set(performance.getEntriesByType('resource')
                                                 .map((entry) => new URL(entry.name).pathname.split('/').pop())
                                                 .filter((name) => name.endsWith('.wasm')))],
                         second: globalThis.fomiruSecondBuild === true,
                       }));
}

// What a page of the build is made of (index.html's, or practice.html's),
// as the page and (for the module, which only its loader names) its
// worker's lists name it.
export function namesIn(build, second = false, page = 'index.html') {
  const text = fs.readFileSync(path.join(build, page), 'utf8');
  const names = (pattern) => [...text.matchAll(pattern)].map((match) => match[1]);
  const {files, practice} = workerOf(build);
  return {
    scripts: names(/<script src="([^"]+)"/g),
    style: names(/<link rel="stylesheet" href="([^"]+)"/g)[0],
    module: (page === 'index.html' ? files : practice).filter((name) => name.endsWith('.wasm')),
    second
  };
}

// Every entry of every cache of the origin, its body's hash by address.
export function cacheContents(page) {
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

// Until the origin's cache `own` holds the files of `expected` (as
// keptFiles gives them), no more and no fewer.
export function untilHolds(page, own, expected) {
  return page.waitForFunction(async (own, urls) => {
    if (!(await caches.has(own))) {
      return false;
    }
    const kept = (await (await caches.open(own)).keys()).map((request) => request.url).sort();
    return JSON.stringify(kept) === JSON.stringify(urls);
  }, {timeout: 30000, polling: 200}, own, Object.keys(expected).sort());
}

// Until the worker of `build` is the active one of the page's folder, with
// nothing installing or waiting, its cache in place and (`clean`) no other
// cache of this folder's program, of either naming, left.
export async function activeIs(page, build, url, {clean = true} = {}) {
  const own = workerOf(build).cache(url);
  try {
    await untilActive(page, own, url, clean);
  } catch (error) {
    const state = await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      const worker = (which) => registration?.[which]?.state ?? null;
      return {
        active: worker('active'),
        waiting: worker('waiting'),
        installing: worker('installing'),
        caches: await caches.keys()
      };
    });
    throw new Error(
        `the worker with the cache "${own}" is not the active one: ${JSON.stringify(state)}`, {cause: error});
  }
}

function untilActive(page, own, url, clean) {
  return page.waitForFunction(async (own, url, clean) => {
    const registration = await navigator.serviceWorker.getRegistration();
    const names = await caches.keys();
    if (!registration || !registration.active || registration.active.state !== 'activated' || registration.waiting ||
        registration.installing || !names.includes(own)) {
      return false;
    }
    if (!clean) {
      return true;
    }
    for (const name of names.filter((name) => name !== own)) {
      if (name.startsWith(`fomiru ${url} `)) {
        return false;
      }
      if (/^fomiru-[0-9a-f]{16}$/.test(name) && await (await caches.open(name)).match(url)) {
        return false;
      }
    }
    return true;
  }, {timeout: 30000, polling: 200}, own, url, clean);
}

// The program works: 1.5 × 4 in the all-at-once mode.
export async function works(page) {
  await page.front();
  await click(page, 'Option1(1)');
  await typeInto(page, 'Text1', '1.5');
  await typeInto(page, 'Text2', '4');
  await click(page, 'Command1');
  await settled(page);
  assert.equal(await textOf(page, 'Label3'), '6');
}

// fomiru れんしゅう works: 2 × 3 entered and "=" pressed, the first ask's
// cell takes the focus, and takes the digit typed there.
export async function practises(page) {
  await page.front();
  await typeInto(page, 'Text1', '2');
  await typeInto(page, 'Text2', '3');
  await click(page, 'Command1');
  await settled(page);
  const cell = await focused(page);
  assert.match(cell, /^Label\d+\(\d+\)$/);
  await page.keyboard.type('6');
  await settled(page);
  assert.equal(await textOf(page, cell), '6');
}
