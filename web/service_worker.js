// Keeps the hosted page's files for use without a network. Installing caches every file of the
// folder, or none: a file that cannot be had leaves no cache, and the page is told why. A visit
// asks the network for the page first (it is one file, which a visit fetches anyway), so that a
// newer build shows at the first visit after it is put in place, and its worker, found at that
// visit, takes over; offline, the cache answers. The other files come from the cache, and from
// the network when the cache cannot answer. A folder taken off its site (its worker's script
// gone, or another page at its address) makes this worker delete its cache and unregister.
// The cache's name carries the release and a digest of every byte of the folder (build_folder.mjs
// writes both in), so a new build is a new worker, which takes over at once and deletes the caches
// of the builds before it, in its own scope only: another copy of the game on the same site, or
// another app's cache, is never touched.
const files = '@FILES@'; // the folder's files, written in by build_folder.mjs
const scope = self.registration.scope;
const prefix = `reversi ${scope} `;
const cache_name = prefix + '@BUILD@';
// The addresses of the page: the folder's own, and index.html, which a host serves for it.
const page_addresses = [scope, new URL('index.html', scope).href];
// What the game's page says of itself in its head (build_page.mjs), and another page does not.
const game_mark = '<meta name="application-name" content="reversi">';

// A response as one that was not redirected: a browser refuses to open a page from a redirected
// response, as a host that sends the folder's address on to index.html gives.
async function plain(response) {
    if (!response.redirected) return response;
    const { status, statusText, headers } = response;
    return new Response(await response.blob(), { status, statusText, headers });
}

// Tells the pages of this folder (the one being installed among them) why it cannot be kept.
async function say_cannot_keep(reason) {
    const pages = await self.clients.matchAll({ type: 'window', includeUncontrolled: true });
    for (const page of pages)
        if (page.url.startsWith(scope)) page.postMessage({ cannot_keep: reason });
}

// Why a file cannot be kept, in the page's words.
class Unkept extends Error {}
const named = file => (file === './' ? "the folder's own address" : file);

async function fetched(file) {
    let response;
    try {
        response = await fetch(new Request(file, { cache: 'reload' }));
    } catch {
        throw new Unkept(`${named(file)} could not be fetched`);
    }
    if (!response.ok) throw new Unkept(`the server answered ${response.status} for ${named(file)}`);
    return plain(response);
}

async function install() {
    try {
        const responses = await Promise.all(files.map(fetched));
        const cache = await caches.open(cache_name);
        await Promise.all(files.map((file, i) => cache.put(file, responses[i])));
    } catch (error) {
        await caches.delete(cache_name).catch(() => {});
        const reason =
            error instanceof Unkept ? error.message : `the browser could not store it (${error})`;
        await say_cannot_keep(reason).catch(() => {});
        throw error;
    }
    await self.skipWaiting();
}

self.addEventListener('install', event => event.waitUntil(install()));

async function own_caches() {
    return (await caches.keys()).filter(name => name.startsWith(prefix));
}

self.addEventListener('activate', event => {
    event.waitUntil(
        own_caches()
            .then(names =>
                Promise.all(names.filter(n => n !== cache_name).map(n => caches.delete(n))),
            )
            .catch(() => {})
            .then(() => self.clients.claim()),
    );
});

// The folder is gone from its site: nothing of it is kept, and from the next visit on the site
// answers for its address.
async function retire() {
    await Promise.all((await own_caches()).map(name => caches.delete(name))).catch(() => {});
    await self.registration.unregister();
}

const gone = status => status === 404 || status === 410;

// After the page's address has answered (or not, offline): the folder retired if the answer, or
// this worker's own script, says that it has gone from the site.
async function after_page(response) {
    const script = await fetch(self.location.href, { cache: 'no-store' }).catch(() => null);
    if (script && gone(script.status)) return retire();
    if (!response || response.type === 'opaqueredirect') return; // offline, or sent elsewhere
    if (!response.ok && !gone(response.status)) return; // a server failing for now
    if (!(await response.text()).includes(game_mark)) return retire();
}

async function from_cache(request) {
    try {
        const cache = await caches.open(cache_name);
        return await cache.match(request, { ignoreSearch: true });
    } catch {
        return undefined; // a cache that fails (full, or damaged) holds nothing
    }
}

self.addEventListener('fetch', event => {
    const { request } = event;
    if (request.method !== 'GET' || !request.url.startsWith(scope)) return;
    if (request.mode !== 'navigate') {
        event.respondWith(from_cache(request).then(cached => cached || fetch(request)));
        return;
    }
    const page = page_addresses.includes(request.url.split(/[?#]/)[0]);
    // Asked again of the server, not of the browser's own cache, which could hold an old page.
    const answered = fetch(new Request(request, { cache: 'no-cache' })).then(
        response => ({ response, copy: page ? response.clone() : null }),
        () => ({}),
    );
    if (page) event.waitUntil(answered.then(({ copy }) => after_page(copy)).catch(() => {}));
    event.respondWith(
        answered.then(async ({ response }) => {
            if (
                response &&
                (response.ok || response.type === 'opaqueredirect' || gone(response.status))
            )
                return response;
            // Offline, or the server failing: what the cache has, else what the server said.
            return (await from_cache(request)) || response || Response.error();
        }),
    );
});
