// SPDX-License-Identifier: MIT
// Keeps every file of the program, so that after one visit it starts without
// a network. The build writes the version, the two file lists and the digests
// of the files whose names carry none. The practice (practice.html and its
// module) is a group of its own, kept from its page's first open on: a first
// visit of fomiru fetches none of it. A new build is a new cache, filled with
// files whose bytes are the ones this build names, those without a hash in
// their names confirmed current by the server (the browser's HTTP cache may
// hold the older build's under the same names): a host in the middle of a
// copy, or an answer cut short, refuses the install, and the device keeps the
// build it has until the next check finds the whole deployment. It takes over
// once a page of the older build has finished loading and asks for it; the
// next load is the new build, whole.
'use strict';
// The scope is in the name: the origin's caches are shared by everything it
// serves, other programs and other copies of this one in other folders.
const SCOPE = self.registration.scope;
const PREFIX = 'fomiru ' + SCOPE + ' ';
const CACHE = PREFIX + '@VERSION@';
// fomiru's own files, kept by every install.
const FILES = '@FILES@';
// The practice's, kept whole or not at all, by a device that has opened it.
const PRACTICE = '@PRACTICE@';
// The SHA-256 of each file whose name has no hash of its content in it.
const DIGESTS = '@DIGESTS@';
const address = (name) => new URL(name, SCOPE).href;
// The addresses the worker answers for, without their query, to their names.
const OWN = new Map([...FILES, ...PRACTICE].map((name) => [address(name), name]));
const HASHED = /\.([0-9a-f]{16})\.[0-9a-z]+$/;
// A name with its hash taken out, the same in every build.
const plain = (name) => name.replace(/\.[0-9a-f]{16}(?=\.[0-9a-z]+$)/, '');
const PRACTICE_PLAIN = new Set(PRACTICE.map(plain));

// Releases before this naming called their cache "fomiru-" and a 16-digit
// version, whatever their folder, and their pages never ask a new worker to
// take over. The files such a page loads under names this build does not
// have; one that was still loading when this build took over gets them from
// its own cache.
const EARLIER = /^fomiru-[0-9a-f]{16}$/;
const EARLIER_FILES =
    new Set(['fomiru.css', 'page.js', 'fomiru.js', 'fomiru.wasm', 'fomiru-gothic.woff2'].map(address));

const hex = (buffer) => [...new Uint8Array(buffer)].map((byte) => byte.toString(16).padStart(2, '0')).join('');

// The file, whole and this build's, or an error naming why not. The body
// is read whole before it is checked, so that an answer that ends early (a
// dropped connection, an HTTP/1.0 answer with no length, cut) is never
// taken for the file.
async function fetchAs(name, cache) {
  const response = await fetch(new Request(name, {cache}));
  if (!response.ok) {
    throw new Error(`${name}: ${response.status}`);
  }
  const body = await response.arrayBuffer();
  const digest = hex(await crypto.subtle.digest('SHA-256', body));
  const hashed = HASHED.exec(name);
  const expected = hashed ? hashed[1] : DIGESTS[name];
  if (!expected || !digest.startsWith(expected)) {
    throw new Error(`${name}: not the file this build names (${body.byteLength} bytes)`);
  }
  // A fresh answer of its own: a host that sends index.html on through a
  // redirect gets no redirected answer into the cache, which a navigation
  // would refuse.
  const headers = new Headers(response.headers);
  headers.delete('content-length');
  return new Response(body, {status: 200, headers});
}

// A file whose name carries its content's hash may come from the browser's
// HTTP cache, where the page that just loaded it left it. Every other name
// may hold another build's file there: the server is asked whether the copy
// there is current, and sends the file only if not, or if there is none (a
// first visit fetches what its page loaded, the page itself and its icons,
// once). Either way the bytes are checked against this build's, and a copy
// that is not this build's file (cut short on its way in, or the server's
// dates say current what is not) is fetched again whole from the server.
async function fetchChecked(name) {
  try {
    return await fetchAs(name, HASHED.test(name) ? 'default' : 'no-cache');
  } catch {
    return fetchAs(name, 'reload');
  }
}

// Every file a page loads by a name of this folder (a script, a style, a
// preload, an icon): each must be one this build keeps, or a deployment
// that stopped before index.html (or practice.html) was replaced would be
// kept as this build.
function namesKept(page, text) {
  for (const [, name] of text.matchAll(/\s(?:src|href)="([^"#?]+)"/g)) {
    const url = new URL(name, SCOPE);
    if (url.origin === location.origin && url.href.startsWith(SCOPE) && !OWN.has(url.href)) {
      throw new Error(`${page} names ${name}, which this build does not have`);
    }
  }
}

// The names in the cache against `files`, both ways.
async function whole(cache, files) {
  const kept = new Set((await cache.keys()).map((request) => request.url));
  return kept.size === files.length && files.every((name) => kept.has(address(name)));
}

// Whether one of this folder's caches of an older build holds the practice,
// or what is left of it: each build names the practice's module by its own
// hash, so its files are told by their names without it.
async function practiceOpened() {
  for (const name of (await caches.keys()).filter((name) => name.startsWith(PREFIX) && name !== CACHE)) {
    const entries = await (await caches.open(name)).keys();
    if (entries.some(
            (request) => request.url.startsWith(SCOPE) && PRACTICE_PLAIN.has(plain(request.url.slice(SCOPE.length))))) {
      return true;
    }
  }
  return false;
}

// This folder's caches of a release before this naming: another folder's
// copy of such a release may share the name, so they are told by what they
// hold.
async function earlierCaches() {
  const found = [];
  for (const name of (await caches.keys()).filter((name) => EARLIER.test(name))) {
    const cache = await caches.open(name);
    if (await cache.match(SCOPE)) {
      found.push(cache);
    }
  }
  return found;
}

// Only this folder's own files go (not those of a sub-folder); a cache
// left empty goes too.
async function dropEarlier() {
  const folderOf = (url) => url.slice(0, url.lastIndexOf('/') + 1);
  for (const name of (await caches.keys()).filter((name) => EARLIER.test(name))) {
    const cache = await caches.open(name);
    const entries = await cache.keys();
    const own = entries.filter((request) => folderOf(request.url) === SCOPE);
    await Promise.all(own.map((request) => cache.delete(request)));
    if (own.length === entries.length) {
      await caches.delete(name);
    }
  }
}

// The pages among the files, whose names are checked.
const PAGES = ['index.html', 'practice.html'];

// `files` (fomiru's, and the practice's with them), each fetched and
// checked, and the pages among them naming only files of this build; or
// the first refusal.
async function fetchAll(files) {
  // index.html is the folder's own address under another name, checked
  // against the same digest: kept from the one answer, so that a first
  // visit does not fetch the page a second time.
  const folder = fetchChecked('./');
  const answers = await Promise.allSettled(files.map(
      (name) => name === './'   ? folder :
          name === 'index.html' ? folder.then((page) => page.clone()) :
                                  fetchChecked(name)));
  const refused = answers.find((answer) => answer.status === 'rejected');
  if (refused) {
    throw refused.reason;
  }
  const responses = answers.map((answer) => answer.value);
  for (const page of PAGES.filter((page) => files.includes(page))) {
    namesKept(page, await responses[files.indexOf(page)].clone().text());
  }
  return responses;
}

// Every attempt starts from an empty cache and either keeps every file of
// its groups, checked, or nothing: an install refused half way (by this
// worker or by the browser) leaves nothing a later attempt would build on.
// The practice is one of them where the build this one replaces kept it.
async function install() {
  await caches.delete(CACHE);
  try {
    const files = (await practiceOpened()) ? [...FILES, ...PRACTICE] : FILES;
    const responses = await fetchAll(files);
    const cache = await caches.open(CACHE);
    const puts = await Promise.allSettled(files.map((name, i) => cache.put(name, responses[i])));
    const failed = puts.find((put) => put.status === 'rejected');
    if (failed) {
      throw failed.reason;
    }
    if (!(await whole(cache, files))) {
      throw new Error('the cache does not hold every file');
    }
  } catch (error) {
    await caches.delete(CACHE);
    throw error;
  }
  if ((await earlierCaches()).length > 0) {
    // The open pages are of a release that cannot ask: this build takes over
    // at once. They go on with what they have loaded (and what they still
    // load comes from their own cache, below); the next load is this build.
    await self.skipWaiting();
  }
}

self.addEventListener('install', (event) => {
  event.waitUntil(install());
});

self.addEventListener('message', (event) => {
  if (event.data === 'take over') {
    self.skipWaiting();
  }
});

self.addEventListener('activate', (event) => {
  // Loads wait for the activation: it only deletes this folder's caches of
  // older builds, which asks nothing of any page.
  event.waitUntil(caches.keys().then(
      (names) => Promise.all(
          names.filter((name) => name.startsWith(PREFIX) && name !== CACHE).map((name) => caches.delete(name)))));
  // What asks the pages does not hold the activation up: WebKit was seen to
  // take more than 30 s over it with a page in the background. A first
  // visit's page comes under this worker; with no page of an earlier release
  // open, its cache goes now, else when this build answers a load (below).
  self.clients.claim().catch(() => undefined);
  self.clients.matchAll({type: 'window', includeUncontrolled: true})
      .then((pages) => pages.length === 0 && dropEarlier())
      .catch(() => undefined);
});

// The practice's files being fetched for the cache, by name: a page that
// loads one meanwhile is answered from the same fetch, so that each comes
// from the network once.
const fetching = new Map();
let keeping = null;

// The practice fetched whole, checked, and kept in this build's cache, or
// none of it kept: a practice.html without its module would start nothing
// offline. One at a time; a second asker shares the running one.
function keepPractice() {
  keeping ??= (async () => {
    const answers = PRACTICE.map((name) => fetchChecked(name));
    PRACTICE.forEach((name, i) => fetching.set(name, answers[i]));
    answers.forEach((answer) => answer.catch(() => undefined));
    try {
      // As refill: a cache this worker no longer owns is not brought back.
      if (!(await caches.has(CACHE))) {
        return;
      }
      const cache = await caches.open(CACHE);
      try {
        const responses = await Promise.all(answers);
        namesKept('practice.html', await responses[PRACTICE.indexOf('practice.html')].clone().text());
        // Every put settled before any is undone, so that none lands after.
        const puts = await Promise.allSettled(PRACTICE.map((name, i) => cache.put(name, responses[i].clone())));
        const failed = puts.find((put) => put.status === 'rejected');
        if (failed) {
          throw failed.reason;
        }
        const kept = new Set((await cache.keys()).map((request) => request.url));
        if (!PRACTICE.every((name) => kept.has(address(name)))) {
          throw new Error('the cache does not hold the practice');
        }
      } catch (error) {
        await Promise.all(PRACTICE.map((name) => cache.delete(name)));
        throw error;
      }
    } finally {
      fetching.clear();
      keeping = null;
    }
  })();
  return keeping;
}

// Files missing from the cache (a browser that cleared part of it, another
// program that deleted it) are fetched, checked and kept again, on the load
// that finds them missing: fomiru's one by one, the practice whole where
// part of it is left, or what is left of it goes. Nothing here opens the
// cache unless it is there: opening creates it, and a load this worker
// still answers while a newer one takes over would bring back the cache the
// newer one has just deleted.
async function refill() {
  if (!(await caches.has(CACHE))) {
    return;
  }
  const cache = await caches.open(CACHE);
  const kept = new Set((await cache.keys()).map((request) => request.url));
  const practice = PRACTICE.filter((name) => kept.has(address(name))).length;
  await Promise.all([
    ...FILES.filter((name) => !kept.has(address(name)))
        .map((name) => fetchChecked(name).then((file) => cache.put(name, file)).catch(() => undefined)),
    practice > 0 && practice < PRACTICE.length ? keepPractice().catch(() => undefined) : undefined,
  ]);
}

async function answer(name, request) {
  const hit = await caches.match(name, {cacheName: CACHE});
  if (hit) {
    return hit;
  }
  try {
    if (fetching.has(name)) {
      return (await fetching.get(name)).clone();
    }
    const response = await fetchChecked(name);
    // The practice's files are kept only together (keepPractice).
    if (FILES.includes(name) && await caches.has(CACHE)) {
      await (await caches.open(CACHE)).put(name, response.clone());
    }
    return response;
  } catch {
    return fetch(request);
  }
}

// The practice's page; on its first open under this worker (the cache
// does not have it), the practice is fetched and kept with it.
async function openPractice(request) {
  const hit = await caches.match('practice.html', {cacheName: CACHE});
  if (hit) {
    return {page: hit, kept: Promise.resolve()};
  }
  const kept = keepPractice();
  return {page: answer('practice.html', request), kept};
}

async function fromEarlier(request) {
  for (const cache of await earlierCaches()) {
    const hit = await cache.match(request, {ignoreSearch: true});
    if (hit) {
      return hit;
    }
  }
  return fetch(request);
}

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') {
    return;
  }
  // Only the program's own files; any other address of the folder (another
  // page on the same server, a mistyped one) goes to the server as if there
  // were no worker. The query is never looked at by the program.
  const url = new URL(event.request.url);
  url.search = '';
  url.hash = '';
  const name = OWN.get(url.href);
  if (name === undefined) {
    if (EARLIER_FILES.has(url.href)) {
      event.respondWith(fromEarlier(event.request));
    }
    return;
  }
  if (event.request.mode === 'navigate') {
    // By a load of this build the pages of an earlier release that were
    // open when it took over have long loaded; and a cache that lost files
    // gets them back.
    event.waitUntil(dropEarlier().then(refill).catch(() => undefined));
    if (name === 'practice.html') {
      const opened = openPractice(event.request);
      event.waitUntil(opened.then((open) => open.kept).catch(() => undefined));
      event.respondWith(opened.then((open) => open.page));
      return;
    }
  }
  event.respondWith(answer(name, event.request));
});
