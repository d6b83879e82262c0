// The service worker: after one visit every file of the build is in one cache, named by the
// build's version, so that the game starts and plays with no network. A new build has a new
// version and so a new cache, filled whole before it takes over; the old one is then
// dropped, so a page never mixes files of two builds.
"use strict";

const VERSION = "@VERSION@";
const FILES = @FILES@;
const CACHE = "kestro-" + VERSION;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE)
                      .then((cache) => cache.addAll(FILES.map((f) => new Request(f, {cache: "reload"}))))
                      .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
                      .then((names) => Promise.all(names.filter((n) => n.startsWith("kestro-") && n !== CACHE)
                                                       .map((n) => caches.delete(n))))
                      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== location.origin) return;
  // The address with its parameters (?seed=7) is the page itself.
  const url = new URL(request.url);
  const key = url.pathname.endsWith("/") ? url.pathname + "index.html" : url.pathname;
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(key).then(
      (hit) => hit || fetch(request))));
});
