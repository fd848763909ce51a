// Level 3's helper workers: in the page in a real browser, told of one core, of a few and of many
// (navigator.hardwareConcurrency, from which the page takes their number), and on the program's
// worker alone under Node.js, where there are no workers in workers. Each case is one test (CMake
// makes one of each `async Name() {` below):
// node helpers_test.mjs CASE PAGE.html NODE_MODULES CHECK_TRANSCRIPT LINES_PAGE.html LINES MODULE
// where CHECK_TRANSCRIPT is the transcript checker (tests/check_transcript_main.cpp), LINES the
// module that writes the level-3 lines of fixed positions (tests/level3_lines_main.cpp) and its
// page LINES_PAGE, and MODULE the page's module (after Asyncify). The browser is the chromium on
// PATH, or the one $CHROMIUM names.
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import assert from 'node:assert/strict';

const [test_case, page_path, node_modules, checker, lines_page, lines_module, waiting_module] =
    process.argv.slice(2);
const here = dirname(fileURLToPath(import.meta.url));
const { chromium } = await import(pathToFileURL(join(node_modules, 'playwright-core/index.mjs')));

function check_transcript(transcript, input) {
    const dir = mkdtempSync(join(tmpdir(), 'reversi-helpers-'));
    writeFileSync(join(dir, 'out'), transcript, 'latin1');
    writeFileSync(join(dir, 'in'), input);
    const r = spawnSync(checker, [join(dir, 'out'), join(dir, 'in')], { encoding: 'utf8' });
    assert.equal(r.status, 0, `the transcript checker: ${r.stdout}${r.stderr}`);
}

// The helpers the page starts when told of `cores` cores.
const helpers_for = cores => Math.min(cores - 1, 15);

// Opens `url` in a new browser that says it has `cores` cores. The session keeps the workers the
// page made, the program's first, and what the program's worker posted at its end.
async function open(url, cores) {
    const browser = await chromium.launch({
        executablePath:
            process.env.CHROMIUM ||
            execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim(),
        args: ['--disable-gpu', '--no-first-run', '--disable-background-networking'],
    });
    const context = await browser.newContext();
    await context.addInitScript(n => {
        Object.defineProperty(Navigator.prototype, 'hardwareConcurrency', { get: () => n });
        const Made = Worker;
        window.Worker = class extends Made {
            constructor(...args) {
                super(...args);
                this.addEventListener('message', ({ data }) => {
                    if (data && 'trap' in data) window.posted_trap = data.trap;
                });
            }
        };
    }, cores);
    const page = await context.newPage();
    const workers = [],
        errors = [];
    page.on('worker', worker => workers.push(worker));
    page.on('pageerror', e => errors.push(e.message));
    await page.goto(url);
    const session = {
        page,
        workers,
        transcript: () => page.evaluate(() => window.reversi_page.transcript()),
        status: () => page.evaluate(() => window.reversi_page.status),
        // The helpers, once every one the page asks for has been made and has its script running.
        async helpers(count) {
            await page.waitForFunction(() => window.reversi_page);
            for (let tries = 0; workers.length < 1 + count; ++tries) {
                assert.ok(tries < 200, `${workers.length - 1} helpers made of ${count}`);
                await page.waitForTimeout(50);
            }
            const helpers = workers.slice(1);
            for (const helper of helpers)
                while (!(await helper.evaluate(() => typeof self.onmessage === 'function')))
                    await page.waitForTimeout(20);
            return helpers;
        },
        async ended(timeout = 120000) {
            await page.waitForFunction(() => window.reversi_page.status !== null, null, {
                timeout,
            });
        },
        async close() {
            assert.deepEqual(errors, [], 'errors in the page');
            await browser.close();
        },
    };
    return session;
}

const cases = {
    // The level-3 lines of fixed positions (the benchmark's suite and the rules' hand-made
    // ones) with every candidate's value, in the page told of one core, two, four and many:
    // byte for byte what the module writes under Node.js, where it values every decision
    // itself; with helpers, they valued tasks of those decisions.
    async HelpersWriteTheLinesOfOneWorker() {
        const alone = spawnSync(process.execPath, [join(here, 'run.mjs'), lines_module], {
            input: '\n\n',
            encoding: 'latin1',
        });
        assert.equal(alone.status, 0, alone.stderr);
        assert.match(alone.stdout, /^opening-4a: (-?\d+ )+(sp=\d+)? -> \d+\n/);
        for (const cores of [1, 2, 4, 16]) {
            const s = await open(pathToFileURL(lines_page).href, cores);
            const helpers = await s.helpers(helpers_for(cores));
            for (const helper of helpers)
                await helper.evaluate(() => {
                    self.answers = 0;
                    const post = self.postMessage.bind(self);
                    self.postMessage = (message, transfer) => {
                        if (message.values) ++self.answers;
                        post(message, transfer);
                    };
                });
            await s.page.keyboard.press('Enter');
            await s.page.waitForFunction(
                lines => window.reversi_page.transcript().split('\n').length > lines,
                alone.stdout.split('\n').length - 1,
                { timeout: 60000 },
            );
            let answers = 0;
            for (const helper of helpers) answers += await helper.evaluate(() => self.answers);
            await s.page.keyboard.press('Enter');
            await s.ended();
            assert.equal(await s.status(), 0);
            assert.equal(await s.transcript(), alone.stdout, `told of ${cores} cores`);
            if (helpers.length) assert.ok(answers > 0, `no helper answered of ${helpers.length}`);
            await s.close();
        }
    },

    // One core: no helper, and level 3 plays on the program's worker alone; two cores, one
    // helper; many, no more helpers than pay. Each game is a rightful one.
    async OneCoreStartsNoHelper() {
        for (const cores of [1, 2, 64]) {
            const s = await open(pathToFileURL(page_path).href, cores);
            await s.page.waitForFunction(() =>
                window.reversi_page?.transcript().endsWith('(0 is human).> '),
            );
            await s.page.keyboard.type('3\r3\r');
            await s.ended();
            assert.equal(await s.status(), 0);
            check_transcript(await s.transcript(), '3\n3\n');
            assert.equal(s.workers.length - 1, helpers_for(cores), `told of ${cores} cores`);
            await s.close();
        }
    },

    // A helper that fails as it values its tasks, one whose worker stops on an error, and one
    // that never answers (its worker gone without a word): the game ends as on a trap, the
    // program's worker saying which, and no later than the helpers' time to answer.
    async AFailingHelperEndsTheGameAsATrap() {
        const faults = [
            [
                'a share it cannot value',
                () => {
                    const value = self.onmessage;
                    self.onmessage = event =>
                        value(event.data.tasks ? { data: { ...event.data, count: -1 } } : event);
                },
                /^a helper failed: .*length/i,
            ],
            [
                'an error',
                () => {
                    const value = self.onmessage;
                    self.onmessage = event => {
                        if (event.data.tasks) throw new Error('the helper broke');
                        value(event);
                    };
                },
                /^a helper failed: .*the helper broke/,
            ],
            ['no answer', () => self.close(), /^a helper failed: no answer in 10 s$/],
        ];
        for (const [fault, put_in, reason] of faults) {
            const s = await open(pathToFileURL(page_path).href, 5);
            for (const helper of await s.helpers(4)) await helper.evaluate(put_in);
            await s.page.keyboard.type('3\r3\r');
            await s.ended(60000);
            assert.equal(await s.status(), 'trap', fault);
            assert.equal(
                await s.page.evaluate(() => window.reversi_page.ending),
                'the program stopped on an internal error',
            );
            assert.match(await s.page.evaluate(() => window.posted_trap), reason, fault);
            await s.close();
        }
    },

    // The program's worker without a browser (Node.js has no workers in workers), told of
    // helpers: without workers, where none can be made, and where each fails to start, level 3
    // plays alone, and the game is a rightful one.
    async WithoutHelpersLevelThreePlaysAlone() {
        const module = await WebAssembly.compile(readFileSync(waiting_module));
        // A helper that says it could not start, or whose worker fails before it starts.
        const unstarted = say =>
            class {
                postMessage() {
                    setTimeout(() => say(this));
                }
                terminate() {}
            };
        const ways = [
            ['no workers', undefined],
            [
                'a worker that cannot be made',
                class {
                    constructor() {
                        throw new Error('no more workers');
                    }
                },
            ],
            [
                'a module that cannot start',
                unstarted(w => w.onmessage({ data: { unstarted: 'no memory' } })),
            ],
            [
                'a worker that fails',
                unstarted(w => w.onerror({ message: 'a failed script', preventDefault() {} })),
            ],
        ];
        for (const [way, Worker] of ways) {
            globalThis.Worker = Worker;
            const posted = [];
            let ended;
            const end = new Promise(resolve => (ended = resolve));
            globalThis.self = {
                postMessage: message =>
                    'fd' in message ? posted.push(message) : message.ready || ended(message),
            };
            await import(`./program_worker.js?${encodeURIComponent(way)}`);
            self.onmessage({ data: { module, helpers: 3 } });
            for (const line of ['3\n', '3\n'])
                self.onmessage({ data: { line: new TextEncoder().encode(line) } });
            let limit;
            const late = new Promise(
                (_, reject) =>
                    (limit = setTimeout(
                        () => reject(new Error(`${way}: no end in 120 s`)),
                        120000,
                    )),
            );
            assert.deepEqual(await Promise.race([end, late]), { status: 0 }, way);
            clearTimeout(limit);
            check_transcript(
                Buffer.concat(posted.filter(m => m.fd === 1).map(m => m.bytes)).toString('latin1'),
                '3\n3\n',
            );
        }
        delete globalThis.Worker;
    },
};

if (!(test_case in cases)) throw new Error(`no case ${test_case}`);
await cases[test_case]();
console.log(`${test_case}: passed`);
