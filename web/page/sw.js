// SPDX-License-Identifier: MIT
// Keeps every file of the program, so that after one visit it starts without
// a network. The build writes the version and the file list. A new build is
// a new cache, filled from the server itself, never from the browser's HTTP
// cache, which may still hold the older build's files under their names. It
// takes over once a page of the older build has finished loading and asks
// for it; the next load is the new build, whole.
'use strict';
// The scope is in the name: the origin's caches are shared by everything it
// serves, other programs and other copies of this one in other folders.
const PREFIX = 'fomiru ' + self.registration.scope + ' ';
const CACHE = PREFIX + '@VERSION@';
const FILES = '@FILES@';
// The addresses the worker answers for, without their query.
const OWN = new Set(FILES.map((name) => new URL(name, self.registration.scope).href));

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => Promise.all(FILES.map(async (name) => {
    let response = await fetch(new Request(name, {cache: 'reload'}));
    if (!response.ok) {
      throw new Error(`${name}: ${response.status}`);
    }
    // A host that sends index.html on through a redirect: a navigation
    // refuses a redirected answer, so the worker keeps its body alone.
    if (response.redirected) {
      response = new Response(await response.blob(), {status: response.status, headers: response.headers});
    }
    await cache.put(name, response);
  }))));
});

self.addEventListener('message', (event) => {
  if (event.data === 'take over') {
    self.skipWaiting();
  }
});

// Earlier builds named their cache "fomiru-" and a 16-digit version.
const EARLIER = /^fomiru-[0-9a-f]{16}$/;

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
                      .then(
                          (names) => Promise.all(
                              names.filter((name) => (name.startsWith(PREFIX) && name !== CACHE) || EARLIER.test(name))
                                  .map((name) => caches.delete(name))))
                      .then(() => self.clients.claim()));
});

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
  if (!OWN.has(url.href)) {
    return;
  }
  event.respondWith(caches.open(CACHE)
                        .then((cache) => cache.match(event.request, {ignoreSearch: true}))
                        .then((hit) => hit || fetch(event.request)));
});
