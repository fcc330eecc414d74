// PopBoard's service worker (built as popboard-sw.js by tools/web/FinishWebBuild.mjs, which
// writes the build below). It keeps exactly one build of the page in a cache named after that
// build: the page, the program's script, WebAssembly and data, the manifest, the icons and the
// privacy policy. A second visit is then served from the cache, online or not.
//
// One build at a time, never a mix:
// - Installing downloads every file of the build and checks each against the SHA-256 the build
//   recorded; one missing or different file (the server already has another build) fails the
//   whole install, and nothing of it is kept.
// - Every answer carries the build's version (X-PopBoard-Build), so a page that was loaded from
//   another build reloads instead of running mixed files (see the loader in the page).
// - A new build's worker takes over as soon as it is installed and deletes every other build's
//   cache. A page already running keeps what it has in memory (the game fetches nothing after
//   it starts); a page caught half-way through its download sees the new build's answers and
//   reloads whole from the new build.
'use strict';

const Build = /* POPBOARD_BUILD */ null;
const CachePrefix = 'popboard-';
const CacheName = CachePrefix + Build.version;

const scopeUrl = (path) => new URL(path, self.registration.scope).href;

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (byte) => byte.toString(16).padStart(2, '0')).join('');
}

async function fetchChecked(file) {
  const response = await fetch(new Request(scopeUrl(file.path), { cache: 'no-cache' }));
  if (!response.ok) throw new Error(`${file.path}: HTTP ${response.status}`);
  const bytes = await response.arrayBuffer();
  const digest = hex(await crypto.subtle.digest('SHA-256', bytes));
  if (digest !== file.sha256) throw new Error(`${file.path} belongs to another build`);
  const headers = new Headers();
  headers.set('Content-Type', response.headers.get('Content-Type') || 'application/octet-stream');
  headers.set('Content-Length', String(bytes.byteLength));
  headers.set('X-PopBoard-Build', Build.version);
  return new Response(bytes, { status: 200, headers });
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    // The page registers popboard-sw.js?build=<version>. When the browser rechecks an older
    // build's address and gets this newer script, it is not installed there: the page registers
    // it under its own address, and two installs of one build must not race.
    const named = new URL(self.location.href).searchParams.get('build');
    if (named !== Build.version) throw new Error(`build ${Build.version} is not installed under the address of build ${named}`);
    let responses;
    try {
      responses = await Promise.all(Build.files.map(fetchChecked));
    } catch (error) {
      console.warn(`PopBoard worker: build ${Build.version} not installed: ${error.message}`);
      throw error;
    }
    const cache = await caches.open(CacheName);
    await Promise.all(responses.map((response, i) => cache.put(scopeUrl(Build.files[i].path), response)));
    await self.skipWaiting();
  })());
});

async function deleteOtherBuilds() {
  for (const name of await caches.keys())
    if (name.startsWith(CachePrefix) && name !== CacheName) await caches.delete(name);
}

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
  // Not part of the activation: Chromium may hold a deletion back while an older page still
  // reads from that cache, and this worker must answer in the meantime.
  deleteOtherBuilds().catch((error) => console.warn(`PopBoard worker: old builds not deleted: ${error.message}`));
});

// The cached answer for a request of this origin, or null. Opening the scope's folder (or the
// page with any query, `?scene=...`) is the page itself.
async function cachedAnswer(request) {
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return null;
  const cache = await caches.open(CacheName);
  const path = url.pathname;
  const scopePath = new URL(self.registration.scope).pathname;
  const key = request.mode === 'navigate' && path === scopePath ? scopeUrl(Build.page) : url.origin + path;
  return (await cache.match(key)) || null;
}

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith((async () => (await cachedAnswer(event.request)) || fetch(event.request))());
});
