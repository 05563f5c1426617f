// The folder build's service worker: it keeps every file of one build in a cache of that build's
// own and serves the page from there, so that the lesson starts again with the network gone.
// assemble.mjs writes it beside index.html with the build's files and their SHA-256 in it.
//
// A page is one build, never a mix. A page's requests all go to the worker that was active when
// its navigation came, and each worker serves from its own build's cache alone. A new build's
// worker fetches and checks every file before it keeps any, and waits: it takes over only when no
// page of the old build is open any more, and only then deletes the old build's cache. It does not
// call skipWaiting, which would hand the open pages of the old build to it half way through (their
// later requests, glyphs and the engine's module, answered by the new build) and delete the cache
// they still read from; nor clients.claim, which would take over a page loaded from the network
// before any worker was there, that may be of another build than the one the worker keeps. So a
// new build comes with the first start after every window of the lesson has been closed, not with
// a reload of the last one (a reload opens the new page while the old one is still there).
'use strict';

const build = {/* the build */};

// One cache a build, named by the folder it serves, so that two copies of the lesson on one
// server leave each other's caches alone.
const prefix = `tvarolab ${self.registration.scope} `;
const cacheName = prefix + build.version;
const address = (name) => new URL(name, self.location.href).href;
const kept = new Set(Object.keys(build.files).map(address));
// The folder's own address is its index.html, whether the server says so or not.
const source = (name) => (name === './' ? 'index.html' : name);

const hex = (bytes) => Array.from(new Uint8Array(bytes), (b) => b.toString(16).padStart(2, '0')).join('');

async function fetchChecked(name, hash) {
    const response = await fetch(address(name), { cache: 'reload' });
    if (!response.ok)
        throw new Error(`${name}: ${response.status}`);
    const bytes = await response.arrayBuffer();
    if (hex(await crypto.subtle.digest('SHA-256', bytes)) !== hash)
        throw new Error(`${name} is not the one of build ${build.version}`);
    // A new response of the bytes with their type alone: one the server reached through a
    // redirect could not answer a navigation, and the lengths and encodings of the transfer are
    // not those of the bytes.
    const type = response.headers.get('Content-Type');
    return new Response(bytes, { headers: type ? { 'Content-Type': type } : {} });
}

// Every file is fetched and checked before the cache is written: a file missing, or one of
// another build (a server half way through a copy), fails the install, and the worker serving
// now goes on serving its own build.
async function precache() {
    const fetched = new Map();
    const responses = await Promise.all(Object.entries(build.files).map(async ([name, hash]) => {
        const from = source(name);
        if (!fetched.has(from))
            fetched.set(from, fetchChecked(from, hash));
        return [name, (await fetched.get(from)).clone()];
    }));
    const cache = await caches.open(cacheName);
    try {
        await Promise.all(responses.map(([name, response]) => cache.put(address(name), response)));
    } catch (error) {
        await caches.delete(cacheName);
        throw error;
    }
}

self.addEventListener('install', (event) => event.waitUntil(precache()));

// No page of another build is open now: their caches go.
self.addEventListener('activate', (event) => event.waitUntil(caches.keys().then((names) =>
    Promise.all(names.filter((name) => name.startsWith(prefix) && name !== cacheName)
        .map((name) => caches.delete(name))))));

self.addEventListener('fetch', (event) => {
    const { request } = event;
    const url = new URL(request.url);
    url.hash = '';
    if (request.method !== 'GET' || !kept.has(url.href))
        return; // not the lesson's: the network's, untouched
    event.respondWith(caches.open(cacheName)
        .then((cache) => cache.match(url.href, { ignoreVary: true }))
        // The cache is written whole and deleted whole; a file missing from it means the
        // browser's storage was cleared from outside, and the server is all that is left.
        .then((response) => response ?? fetch(request)));
});
