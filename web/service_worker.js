// Keeps the hosted page's files for use without a network: every file of the folder is cached
// when this worker installs, and answered from the cache from then on, or from the network when
// the cache cannot answer. The cache's name carries the release and a digest of the files
// (build_folder.mjs writes both), so a new build is a new worker, which takes over at once and
// deletes the caches of the builds before it, in its own scope only (another copy of the game
// elsewhere on the same site keeps its own).
const files = '@FILES@'; // the folder's files, written in by build_folder.mjs
const prefix = `reversi ${self.registration.scope} `;
const cache_name = prefix + '@BUILD@';

// A response as one that was not redirected: a browser refuses to open a page from a redirected
// response, as a host that sends the folder's address on to index.html gives.
async function plain(response) {
    if (!response.redirected) return response;
    const { status, statusText, headers } = response;
    return new Response(await response.blob(), { status, statusText, headers });
}

async function fetched(file) {
    const response = await fetch(new Request(file, { cache: 'reload' }));
    if (!response.ok) throw new Error(`the server answered ${response.status} for ${file}`);
    return plain(response);
}

self.addEventListener('install', event => {
    event.waitUntil(
        Promise.all(files.map(fetched))
            .then(async responses => {
                const cache = await caches.open(cache_name);
                await Promise.all(files.map((file, i) => cache.put(file, responses[i])));
            })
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

async function from_cache(request) {
    try {
        const cache = await caches.open(cache_name);
        return await cache.match(request, { ignoreSearch: true });
    } catch {
        return undefined; // a cache that fails (full, or damaged) holds nothing
    }
}

self.addEventListener('fetch', event => {
    if (event.request.method !== 'GET') return;
    event.respondWith(from_cache(event.request).then(cached => cached || fetch(event.request)));
});
