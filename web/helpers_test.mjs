// Level 3's helper workers: in the page in Chromium, told of one core, of a few and of many
// (navigator.hardwareConcurrency, from which the page takes their number), and on the program's
// worker alone under Node.js, where there are no workers in workers. Each case is one test
// (test_cases.mjs):
// node helpers_test.mjs CASE PAGE.html NODE_MODULES CHECK_TRANSCRIPT LINES_PAGE.html LINES MODULE
// where CHECK_TRANSCRIPT is the transcript checker (tests/check_transcript_main.cpp), LINES the
// module that writes the level-3 lines of fixed positions (tests/level3_lines_main.cpp) and its
// page LINES_PAGE, and MODULE the page's module (after Asyncify).
import { spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import assert from 'node:assert/strict';
import { check_transcript } from './page_test_kit.mjs';
import { open_page } from './page_session.mjs';
import { run_cases } from './test_cases.mjs';

const [page_path, node_modules, , lines_page, lines_module, waiting_module] = process.argv.slice(3);
const here = dirname(fileURLToPath(import.meta.url));

// The helpers the page starts when told of `cores` cores.
const helpers_for = cores => Math.min(cores - 1, 15);

// Opens `path` in Chromium told of `cores` cores, waiting for `first` on its terminal.
const open = (path, cores, first) =>
    open_page('Chromium', node_modules, pathToFileURL(path).href, {
        first,
        init: `() => Object.defineProperty(Navigator.prototype, 'hardwareConcurrency', {
            get: () => ${cores},
        })`,
    });

// The page's helpers once every one it asks for has been made and runs its script: the workers
// of the page but the program's own (which is the first made), and no more a moment later.
async function helpers_of(s, count) {
    const page = s.browser.chromium_page;
    await s.until(() => page.workers().length >= 1 + count, `${count} helpers made`);
    await new Promise(resolve => setTimeout(resolve, 500));
    const helpers = page.workers().slice(1);
    assert.equal(helpers.length, count, 'helpers made');
    for (const helper of helpers)
        await s.until(
            () => helper.evaluate(() => typeof self.onmessage === 'function'),
            "a helper's script to run",
        );
    return helpers;
}

const in_chromium = {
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
            const s = await open(lines_page, cores, '');
            const helpers = await helpers_of(s, helpers_for(cores));
            for (const helper of helpers)
                await helper.evaluate(() => {
                    self.answers = 0;
                    const post = self.postMessage.bind(self);
                    self.postMessage = (message, transfer) => {
                        if (message.values) ++self.answers;
                        post(message, transfer);
                    };
                });
            await s.browser.press('Enter');
            const lines = alone.stdout.split('\n').length - 1;
            await s.until(
                async () => (await s.transcript()).split('\n').length > lines,
                'every line written',
            );
            let answers = 0;
            for (const helper of helpers) answers += await helper.evaluate(() => self.answers);
            await s.browser.press('Enter');
            await s.ended();
            assert.equal(await s.ending(), 'you quit the game');
            assert.equal(await s.transcript(), alone.stdout, `told of ${cores} cores`);
            if (helpers.length) assert.ok(answers > 0, `no helper answered of ${helpers.length}`);
            await s.close();
        }
    },

    // One core: no helper, and level 3 plays on the program's worker alone; two cores, one
    // helper; many, no more helpers than pay. Each game is a rightful one.
    async OneCoreStartsNoHelper() {
        for (const cores of [1, 2, 64]) {
            const s = await open(page_path, cores);
            await helpers_of(s, helpers_for(cores));
            await s.browser.type('3\r3\r');
            await s.ended();
            assert.equal(await s.ending(), 'the game is over');
            check_transcript(await s.transcript(), '3\n3\n');
            await s.close();
        }
    },

    // A helper that fails as it values its tasks, one whose worker stops on an error, and one
    // that never answers (its worker gone without a word): the game ends as on a trap, the
    // status line and the console saying which, and no later than the helpers' time to answer.
    async AFailingHelperEndsTheGameAsATrap() {
        const faults = [
            [
                'a share it cannot value',
                () => {
                    const value = self.onmessage;
                    self.onmessage = event =>
                        value(event.data.tasks ? { data: { ...event.data, count: -1 } } : event);
                },
                /a helper failed: .*length/i,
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
                /a helper failed: .*the helper broke/,
            ],
            ['no answer', () => self.close(), /a helper failed: no answer in 10 s\)$/],
        ];
        for (const [fault, put_in, reason] of faults) {
            const s = await open(page_path, 5);
            for (const helper of await helpers_of(s, 4)) await helper.evaluate(put_in);
            await s.browser.type('3\r3\r');
            await s.ended();
            const ending = await s.ending();
            assert.match(ending, /^the program stopped on an internal error \(/, fault);
            assert.match(ending, reason, fault);
            await s.close([/^reversi: the program stopped on an internal error \(a helper failed/]);
        }
    },
};

const in_node = {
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
                    'fd' in message
                        ? posted.push(message)
                        : message.ready || message.waiting || ended(message),
            };
            await import(`./program_worker.js?${encodeURIComponent(way)}`);
            self.onmessage({ data: { module, helpers: 3 } });
            for (const line of ['3\n', '3\n'])
                self.onmessage({ data: { line: new TextEncoder().encode(line) } });
            assert.deepEqual(await end, { status: 0 }, way);
            check_transcript(
                Buffer.concat(posted.filter(m => m.fd === 1).map(m => m.bytes)).toString('latin1'),
                '3\n3\n',
            );
        }
        delete globalThis.Worker;
    },
};

await run_cases({ Chromium: in_chromium, Node: in_node });
