// SPDX-License-Identifier: MIT
// Keeps every file of the program, so that after one visit it starts without
// a network. The build writes the version and the file list in place of the
// placeholders (strings, so that this file stays JavaScript); a new build is
// a new cache, and the old one is dropped once the new one is in place.
'use strict';
const CACHE = 'fomiru-@VERSION@';
const FILES = '@FILES@';

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
      caches.keys()
          .then((names) => Promise.all(names.filter((name) => name !== CACHE).map((name) => caches.delete(name))))
          .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') {
    return;
  }
  // The page itself under any name of its folder, everything else as asked;
  // the address's query is never looked at by the program.
  event.respondWith(caches.match(event.request, {ignoreSearch: true})
                        .then((hit) => hit || (event.request.mode === 'navigate' ? caches.match('./') : undefined))
                        .then((hit) => hit || fetch(event.request)));
});
