// The page's folder for a web server (build/wasm/web), served as a static server serves it, under
// a sub-path of a site with other things on it, in each engine of browsers.mjs: kept for play
// without a network from every address a person starts it from, a newer build shown at the first
// visit after it is put in place, the copy retired once the site takes it off, a file that cannot
// be kept said on the page, and a cache that fails leaving the network to answer; what only
// Chromium shows (installability, the manifest as it reads it) through its DevTools. "Offline" is
// the server dropping every connection, which every engine meets alike.
// node hosted_test.mjs CASE WEB NODE_MODULES VERSION FILE...
// where WEB is the folder as the build made it and FILE the files the build made it of.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { basename, dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { console_of_webkit } from './browsers.mjs';
import { play_example } from './example_game.mjs';
import { open_page } from './page_session.mjs';
import { run_cases } from './test_cases.mjs';

const [web_dir, node_modules, version, ...parts] = process.argv.slice(3);
const here = dirname(fileURLToPath(import.meta.url));
const worker = 'service_worker.js';
const base = '/games/reversi/';
const cannot_keep = 'this copy cannot be kept for offline play: ';

const html_page = (title, text) =>
    `<!DOCTYPE html>\n<html lang="en"><head><meta charset="utf-8"><title>${title}</title></head>` +
    `<body><p>${text}</p></body></html>\n`;
const front_page = html_page('the site', 'the front page of the site');
const not_found = html_page('not found', 'nothing here');

// A static web server on 127.0.0.1 with a copy of the folder at /games/reversi/ and the site's
// front page at /, that a case changes as a site changes. `redirects`: the folder's address sent
// on to its index.html, as some hosts do. `answers`: what an address of the folder answers in
// place of its file ('' is the folder's own address): { status }, { page } (another page),
// { redirect } or { drop } (the connection closed). `offline`: every connection dropped.
// `worker_prefix`: a script put before the service worker's own. The files are said to be as old
// as `built`, as a static server says of files unpacked from a release's zip, which keep the
// release's time: a browser may take its own copy of such a file as fresh for days.
async function open_site() {
    const folder = join(mkdtempSync(join(tmpdir(), 'reversi-web-')), 'reversi');
    cpSync(web_dir, folder, { recursive: true });
    const types = {
        html: 'text/html',
        js: 'text/javascript',
        webmanifest: 'application/manifest+json',
        png: 'image/png',
    };
    const site = { folder, redirects: false, answers: {}, offline: false, worker_prefix: '' };
    site.built = new Date(Date.now() - 30 * 24 * 3600 * 1000); // a month ago
    const server = createServer((request, response) => {
        if (site.offline) return request.socket.destroy();
        const path = new URL(request.url, 'http://here').pathname;
        const html = (status, page) =>
            response.writeHead(status, { 'Content-Type': 'text/html' }).end(page);
        if (path === '/') return html(200, front_page);
        if (!path.startsWith(base)) return html(404, not_found);
        const name = path.slice(base.length);
        const answer = site.answers[name];
        if (answer?.drop) return request.socket.destroy();
        if (answer?.status) return html(answer.status, not_found);
        if (answer?.page) return html(200, answer.page);
        if (answer?.redirect || (name === '' && site.redirects))
            return response
                .writeHead(302, { Location: answer?.redirect || base + 'index.html' })
                .end();
        let data;
        try {
            data = !name.includes('/') && readFileSync(join(folder, name || 'index.html'));
        } catch {
            data = null;
        }
        if (!data) return html(404, not_found);
        if (name === worker) data = site.worker_prefix + data;
        const type = types[(name || 'index.html').split('.').pop()] || 'application/octet-stream';
        response
            .writeHead(200, { 'Content-Type': type, 'Last-Modified': site.built.toUTCString() })
            .end(data);
    });
    await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
    site.origin = `http://127.0.0.1:${server.address().port}`;
    site.url = site.origin + base;
    site.close = () => server.close();
    return site;
}

// Puts a newer build in the site's folder: the files of the one there, `changed` by name (a
// function of the old contents), made a folder by build_folder.mjs as the build makes it.
function put_newer_build(site, changed) {
    const staged = mkdtempSync(join(tmpdir(), 'reversi-newer-'));
    const files = readdirSync(site.folder).filter(name => name !== worker);
    for (const name of files) {
        const data = readFileSync(join(site.folder, name));
        writeFileSync(join(staged, name), changed[name] ? changed[name](data) : data);
    }
    const staged_files = files.map(name => join(staged, name));
    execFileSync(process.execPath, [
        join(here, 'build_folder.mjs'),
        site.folder,
        version,
        ...staged_files,
    ]);
    site.built = new Date();
}

const open = (engine, url) => open_page(engine, node_modules, url, { persistent: true });

// Until the service worker has taken charge of the page, which it does once it keeps the copy.
const taken_charge = s =>
    s.browser.wait_for(() => navigator.serviceWorker.controller !== null, null, {
        what: 'the service worker to take charge',
    });

// The caches of the page's origin, by name.
const cache_names = s => s.evaluate(() => caches.keys().then(names => names.sort()));

// Other caches on the same site, which nothing of this copy may touch: another app's, and those
// of another copy of the game elsewhere on the site.
async function other_caches(s, site) {
    const names = ['another app', `reversi ${site.origin}/games/another-copy/ ${version} 0123abcd`];
    await s.evaluate(async names => {
        for (const name of names)
            await (await caches.open(name)).put('/something', new Response('something'));
    }, names);
    return names;
}

// Until the origin has no service worker and no caches but `left` (`how`: the case's, to say).
async function nothing_kept(s, left, how = '') {
    await s.browser.wait_for(
        async left => {
            const workers = await navigator.serviceWorker.getRegistrations();
            const names = (await caches.keys()).sort();
            return workers.length === 0 && JSON.stringify(names) === JSON.stringify(left);
        },
        [...left].sort(),
        { what: `no service worker, and no caches but ${left.join(', ') || 'none'} (${how})` },
    );
}

const sha256 = data => createHash('sha256').update(data).digest('hex');

// With the site offline: every file of the folder (the folder's address too), and every file
// that the page links or its manifest names, as the copy serves it, byte for byte; then the
// session closed. The files are asked for from an icon opened on its own, as a person could open
// it, whose document has no policy to keep it from asking, past the browser's own cache (which
// may hold a file that the copy does not); that document asks for the site's /favicon.ico,
// which fails offline and is logged, by the browser, not the page: the page's console is checked
// before.
async function close_with_all_served_offline(s, site) {
    const linked = await s.evaluate(() =>
        [...document.querySelectorAll('link[href]')].map(l => l.href),
    );
    const manifest = JSON.parse(readFileSync(join(site.folder, 'manifest.webmanifest'), 'utf8'));
    for (const icon of manifest.icons) linked.push(new URL(icon.src, site.url).href);
    const names = readdirSync(site.folder).filter(name => name !== worker);
    for (const url of linked) {
        assert.ok(url.startsWith(site.url), `${url} is not in the folder`);
        assert.ok(names.includes(url.slice(site.url.length)), `${url} is not in the folder`);
    }
    assert.equal(site.offline, true);
    assert.deepEqual(s.browser.problems(), [], `errors or warnings of the page in ${s.engine}`);
    await s.browser.goto(site.url + 'favicon.png');
    const served = await s.evaluate(
        names =>
            Promise.all(
                names.map(async name => {
                    try {
                        const response = await fetch(name, { cache: 'no-store' });
                        if (!response.ok) return `${name} answered ${response.status}`;
                        const digest = await crypto.subtle.digest(
                            'SHA-256',
                            await response.arrayBuffer(),
                        );
                        return [...new Uint8Array(digest)]
                            .map(b => b.toString(16).padStart(2, '0'))
                            .join('');
                    } catch (error) {
                        return `${name}: ${error}`;
                    }
                }),
            ),
        ['./', ...names],
    );
    const on_disk = name => sha256(readFileSync(join(site.folder, name || 'index.html')));
    assert.deepEqual(served, ['', ...names].map(on_disk), `the files served offline`);
    await s.browser.close();
}

// What the page says of keeping the copy: its words, once it has shown them.
const offline_words = s =>
    s.browser.wait_for(
        () => {
            const said = document.getElementById('offline');
            return !said.hidden && said.textContent;
        },
        null,
        { what: 'the page to say that the copy cannot be kept' },
    );

// The test's Cache Storage in the service worker: the browser's own, until the page tells the
// worker to fail it (or from the start, `failing`), then failing: every call, as a damaged store
// does, or with `full`, each that stores, as a full one does. The worker answers each message
// with how many calls failed.
const cache_fault = ({ failing = false, full = false }) => `
let failing = ${failing}, failures = 0;
const full = ${full};
self.addEventListener('message', event => {
    if (event.data === 'fail the cache') failing = true;
    event.source.postMessage({ failures });
});
const failed = full
    ? { Cache: ['add', 'addAll', 'put'] }
    : {
          CacheStorage: ['open', 'match', 'has', 'keys', 'delete'],
          Cache: ['match', 'matchAll', 'add', 'addAll', 'put', 'delete', 'keys'],
      };
for (const [kind, names] of Object.entries(failed))
    for (const name of names) {
        const object = self[kind].prototype, real = object[name];
        object[name] = function (...args) {
            if (!failing) return real.apply(this, args);
            ++failures;
            return Promise.reject(
                full
                    ? new DOMException('the store is full', 'QuotaExceededError')
                    : new DOMException('the cache fails', 'UnknownError'),
            );
        };
    }
`;
const tell_worker = (s, message) =>
    s.evaluate(
        message =>
            new Promise(resolve => {
                const container = navigator.serviceWorker;
                container.addEventListener('message', event => {
                    if ('failures' in event.data) resolve(event.data.failures);
                });
                container.controller.postMessage(message);
            }),
        message,
    );

// An image's size, as the page loads it from the copy.
const image_size = (s, src) =>
    s.evaluate(async src => {
        const image = new Image();
        image.src = src;
        await image.decode();
        return `${image.naturalWidth}x${image.naturalHeight}`;
    }, src);

const every_engine = {
    // Kept once the first visit is over, the copy opens offline from each address a person starts
    // it from (the folder's, as the manifest's start_url; with a query, as some home screens add;
    // index.html), on a plain host and on one that sends the folder's address on to index.html,
    // and the README's example plays there exactly; every file of the folder, and every file that
    // the page or its manifest links, is served offline as it was built.
    async PlaysOfflineFromEveryStartAddress(engine) {
        for (const redirects of [false, true]) {
            const site = await open_site();
            site.redirects = redirects;
            const s = await open(engine, site.url);
            await taken_charge(s);
            site.offline = true;
            for (const address of ['', '?from=homescreen', 'index.html']) {
                await s.goto(site.url + address);
                assert.equal(
                    await s.evaluate(() => document.getElementById('offline').hidden),
                    true,
                );
            }
            await s.goto(site.url + '?from=homescreen');
            await play_example(s);
            await close_with_all_served_offline(s, site);
            site.close();
        }
    },

    // A newer build put in place (the same release, its page and its icon changed) shows at the
    // first visit after, takes over from the older one, whose cache goes and no other cache with
    // it, and is what opens offline from then on, every file of it.
    async NewerBuildShowsAtTheFirstVisit(engine) {
        const site = await open_site();
        const s = await open(engine, site.url);
        await taken_charge(s);
        const [older] = await cache_names(s);
        const others = await other_caches(s, site);
        const title = `reversi ${version}`;
        put_newer_build(site, {
            'index.html': data =>
                String(data).replace(`<title>${title}</title>`, `<title>${title}, rebuilt</title>`),
            'favicon.png': () => readFileSync(join(web_dir, 'apple-touch-icon.png')),
        });
        await s.goto(site.url);
        assert.equal(await s.evaluate(() => document.title), `${title}, rebuilt`);
        const newer = await s.browser.wait_for(
            async ([older, others]) => {
                const names = await caches.keys();
                const own = names.filter(name => !others.includes(name));
                return (
                    own.length === 1 &&
                    own[0] !== older &&
                    others.every(name => names.includes(name)) &&
                    own[0]
                );
            },
            [older, others],
            { what: "the newer build's cache in place of the older one's, the others kept" },
        );
        assert.match(newer, new RegExp(`^reversi ${site.url} ${version.replace(/\./g, '\\.')} `));
        site.offline = true;
        await s.goto(site.url);
        assert.equal(await s.evaluate(() => document.title), `${title}, rebuilt`);
        assert.equal(await image_size(s, 'favicon.png?offline'), '180x180');
        await close_with_all_served_offline(s, site);
        site.close();
    },

    // Taken off the site, the copy deletes its cache and its service worker, other caches on the
    // site left as they are, and the site answers for the folder's address from then on: the
    // folder removed; another page in its place, the worker's script left behind; the address
    // sent on to the site's front page, the worker's script gone. (What the browser logs of the
    // site's own pages, such as a 404, is the site's: the game's page is checked before.)
    async TakenOffTheSiteItRetires(engine) {
        const other_page = html_page('moved', 'the game has moved');
        for (const [how, answers, shown] of [
            [
                'the folder removed',
                Object.fromEntries(
                    ['', 'index.html', worker, ...readdirSync(web_dir)].map(n => [
                        n,
                        { status: 404 },
                    ]),
                ),
                'not found',
            ],
            [
                'another page in its place',
                { '': { page: other_page }, 'index.html': { page: other_page } },
                'moved',
            ],
            [
                'its address sent on to the front page',
                {
                    '': { redirect: '/' },
                    'index.html': { redirect: '/' },
                    [worker]: { status: 410 },
                },
                'the site',
            ],
        ]) {
            const site = await open_site();
            const s = await open(engine, site.url);
            await taken_charge(s);
            const others = await other_caches(s, site);
            assert.deepEqual(
                s.browser.problems(),
                [],
                `errors or warnings of the page in ${engine}`,
            );
            site.answers = answers;
            await s.browser.goto(site.url);
            assert.equal(await s.evaluate(() => document.title), shown, how);
            await nothing_kept(s, others, how);
            await s.browser.goto(site.url);
            assert.equal(await s.evaluate(() => document.title), shown, how);
            await s.browser.close();
            site.close();
        }
    },

    // A copy that cannot be kept whole says so on the page, in plain words, and leaves no cache
    // and no service worker behind; the game plays online all the same: a file missing from the
    // folder, one whose connection the server drops, a store too full to hold them, the service
    // worker's script missing (which Chromium logs in the page's console, as it must).
    async UnkeptCopySaysWhyAndKeepsNothing(engine) {
        for (const [answers, worker_prefix, reason, logged = /^$/] of [
            [
                { 'apple-touch-icon.png': { status: 404 } },
                '',
                /^the server answered 404 for apple-touch-icon\.png$/,
            ],
            [{ 'index.html': { drop: true } }, '', /^index\.html could not be fetched$/],
            [
                {},
                cache_fault({ failing: true, full: true }),
                /^the browser could not store it \(QuotaExceededError\b.*\)$/,
            ],
            [
                { [worker]: { status: 404 } },
                '',
                /^its service worker could not be registered \(.+\)$/,
                /^A bad HTTP response code \(404\) was received when fetching the script\.$/,
            ],
        ]) {
            const site = await open_site();
            Object.assign(site, { answers, worker_prefix });
            const s = await open(engine, site.url);
            const said = await offline_words(s);
            assert.ok(said.startsWith(cannot_keep), said);
            assert.match(said.slice(cannot_keep.length), reason);
            await nothing_kept(s, [], reason);
            await play_example(s);
            const problems = s.browser.problems().filter(line => !logged.test(line));
            assert.deepEqual(problems, [], `errors or warnings of the page in ${engine}`);
            await s.browser.close();
            site.close();
        }
    },

    // With the copy kept and its cache failing (full, or damaged), the network answers: the page
    // opens and plays, and its icon loads.
    async FailingCacheLeavesTheNetworkToAnswer(engine) {
        const site = await open_site();
        site.worker_prefix = cache_fault({});
        const s = await open(engine, site.url);
        await taken_charge(s);
        assert.equal(await tell_worker(s, 'fail the cache'), 0);
        await s.reload();
        assert.equal(await image_size(s, 'favicon.png?again'), '32x32');
        await play_example(s);
        assert.ok((await tell_worker(s, 'how many failed?')) > 0, 'the cache never failed');
        await s.close();
        site.close();
    },

    // Nothing is logged in the console by the hosted page, at the first visit (when its service
    // worker installs) and at the next (when it answers), nor offline (WebKit's console, which its
    // driver cannot read, from its own browser run without one, on and offline).
    async NothingInTheConsole(engine) {
        const site = await open_site();
        if (engine === 'WebKit') {
            const profile = mkdtempSync(join(tmpdir(), 'reversi-webkit-'));
            for (const offline of [false, false, true]) {
                site.offline = offline;
                const said = await console_of_webkit(site.url, 5, profile);
                assert.deepEqual(said, [], `WebKit's console${offline ? ', offline' : ''}`);
            }
        } else {
            const s = await open(engine, site.url);
            await taken_charge(s);
            await s.reload();
            site.offline = true;
            await s.goto(site.url);
            await s.browser.evaluate(() => new Promise(resolve => setTimeout(resolve, 1000)));
            await s.close();
        }
        site.close();
    },
};

const in_chromium = {
    // Chromium finds the copy installable, with its manifest's start address and scope the
    // folder, a maskable icon, and every icon at its stated size; offline it opens from the
    // manifest's start address, is still installable, the README's example plays exactly, and
    // every file is served as it was built. Every request of the page stays in the folder.
    async HostedFolderInstallsAndPlaysOffline() {
        const site = await open_site();
        const s = await open('Chromium', site.url);
        const page = s.browser.chromium_page;
        await taken_charge(s);
        const cdp = await page.context().newCDPSession(page);
        const installable = async () => {
            assert.deepEqual(
                (await cdp.send('Page.getInstallabilityErrors')).installabilityErrors,
                [],
            );
            const manifest = await cdp.send('Page.getAppManifest');
            assert.deepEqual(manifest.errors, []);
            assert.equal(manifest.url, site.url + 'manifest.webmanifest');
            return JSON.parse(manifest.data);
        };
        const about = await installable();
        assert.equal(new URL(about.start_url, site.url).href, site.url);
        assert.equal(new URL(about.scope, site.url).href, site.url);
        assert.ok(about.icons.some(i => i.purpose === 'maskable'));
        const icons = [
            ...about.icons,
            { src: 'apple-touch-icon.png', sizes: '180x180' },
            { src: 'favicon.png', sizes: '32x32' },
        ];
        for (const icon of icons) assert.equal(await image_size(s, icon.src), icon.sizes, icon.src);

        site.offline = true;
        await s.goto(new URL(about.start_url, site.url).href);
        await installable();
        await play_example(s);
        const elsewhere = s.browser
            .requests()
            .filter(url => /^https?:/.test(url) && !url.startsWith(site.url));
        assert.deepEqual(elsewhere, [], 'requests outside the folder');
        await close_with_all_served_offline(s, site);
        site.close();
    },
};

const in_node = {
    // The folder holds the files the build names, and nothing else: made again where a file of
    // an older build was left, it is the same folder, with the same service worker.
    async FolderHoldsTheBuildsFilesAlone() {
        const built = readdirSync(web_dir).sort();
        assert.deepEqual(built, [...parts.map(part => basename(part)), worker].sort());
        const folder = mkdtempSync(join(tmpdir(), 'reversi-folder-'));
        writeFileSync(join(folder, 'icon-64.png'), readFileSync(join(web_dir, 'favicon.png')));
        execFileSync(process.execPath, [join(here, 'build_folder.mjs'), folder, version, ...parts]);
        assert.deepEqual(readdirSync(folder).sort(), built);
        for (const name of built)
            assert.ok(
                readFileSync(join(folder, name)).equals(readFileSync(join(web_dir, name))),
                name,
            );
        rmSync(folder, { recursive: true });
    },
};

await run_cases({ every_engine, Chromium: in_chromium, Node: in_node });
