// The offline copy of the game: every file the page loads, kept per build. A new build's
// worker fills its own cache in full before it takes over, then drops the old ones, so a
// start never mixes two builds' files; the address's options (?seed=...) share one copy.
'use strict';
var BUILD = '@BUILD@';
var CACHE = 'skyclimb-' + BUILD;
var FILES = ['./', 'index.html', 'skyclimb.js', 'skyclimb.wasm', 'skyclimb.data', 'manifest.webmanifest', 'icon.png'];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES.map(function (f) { return new Request(f, { cache: 'reload' }); }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n.indexOf('skyclimb-') === 0 && n !== CACHE; })
      .map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(request, { ignoreSearch: true }).then(function (hit) {
      return hit || fetch(request);
    });
  }));
});
