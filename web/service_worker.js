// Keeps the hosted page's files for use without a network: every file of the folder is cached
// when this worker installs, and answered from the cache from then on. The cache's name carries
// the release and a digest of the files (build_folder.mjs writes both), so a new build is a new
// worker, which takes over at once and deletes the caches of the builds before it, in its own
// scope only (another copy of the game elsewhere on the same site keeps its own).
const files = '@FILES@'; // the folder's files, written in by build_folder.mjs
const prefix = `reversi ${self.registration.scope} `;
const cache_name = prefix + '@BUILD@';

self.addEventListener('install', event => {
    event.waitUntil(
        caches
            .open(cache_name)
            .then(cache => cache.addAll(files.map(file => new Request(file, { cache: 'reload' }))))
            .then(() => self.skipWaiting()),
    );
});

self.addEventListener('activate', event => {
    event.waitUntil(
        caches
            .keys()
            .then(names =>
                Promise.all(
                    names
                        .filter(name => name.startsWith(prefix) && name !== cache_name)
                        .map(name => caches.delete(name)),
                ),
            )
            .then(() => self.clients.claim()),
    );
});

self.addEventListener('fetch', event => {
    if (event.request.method !== 'GET') return;
    event.respondWith(
        caches
            .open(cache_name)
            .then(cache => cache.match(event.request, { ignoreSearch: true }))
            .then(cached => cached || fetch(event.request)),
    );
});
