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
const helpers_for = cores => Math.min(cores - (cores < 8 ? 1 : 2), 15);

// Opens `path` in Chromium told of `cores` cores, waiting for `first` on its terminal.
const open = (path, cores, first) =>
    open_page('Chromium', node_modules, pathToFileURL(path).href, {
        first,
        init: `() => Object.defineProperty(Navigator.prototype, 'hardwareConcurrency', {
            get: () => ${cores},
        })`,
    });

// The page's helpers once every one it asks for has been made and has its module and channel:
// the workers of the page but the program's own (which is the first made), and no more a moment
// later.
async function helpers_of(s, count) {
    const page = s.browser.chromium_page;
    await s.until(() => page.workers().length >= 1 + count, `${count} helpers made`);
    await new Promise(resolve => setTimeout(resolve, 500));
    const helpers = page.workers().slice(1);
    assert.equal(helpers.length, count, 'helpers made');
    for (const helper of helpers)
        await s.until(
            () => helper.evaluate(() => self.onmessage === null),
            'a helper to have its module',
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
                    const post = MessagePort.prototype.postMessage;
                    MessagePort.prototype.postMessage = function (message, transfer) {
                        if (message.values) ++self.answers;
                        return post.call(this, message, transfer);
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
                'values it cannot read',
                () => {
                    self.Int32Array = class {
                        constructor() {
                            throw new RangeError('invalid typed array length: -1');
                        }
                    };
                },
                /a helper failed: .*length/i,
            ],
            [
                'an error of its worker',
                () => {
                    // At its first share, outside the valuing: the worker's own error.
                    const set = Uint8Array.prototype.set;
                    Uint8Array.prototype.set = function (...given) {
                        setTimeout(() => {
                            throw new Error('the helper broke');
                        });
                        return set.apply(this, given);
                    };
                },
                /a helper failed: .*the helper broke/,
            ],
            ['no answer', () => self.close(), /a helper failed: no answer in 10 s\)$/],
        ];
        for (const [fault, put_in, reason] of faults) {
            const s = await open(page_path, 5);
            for (const helper of await helpers_of(s, helpers_for(5))) await helper.evaluate(put_in);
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
    // Where the page can make no helper (no workers, or none that can be made), it hands the
    // program's worker none; where helpers cannot start (a module that cannot be instantiated
    // there, a worker that fails first), the program's worker leaves them out: level 3 plays
    // alone, and the game is a rightful one.
    async WithoutHelpersLevelThreePlaysAlone() {
        const { make_helpers } = await import('./helper_workers.js');
        for (const Worker of [
            undefined,
            class {
                constructor() {
                    throw new Error('no more workers');
                }
            },
        ]) {
            globalThis.Worker = Worker;
            assert.deepEqual(make_helpers(null, 3, () => {}).ports, []);
        }
        delete globalThis.Worker;

        const module = await WebAssembly.compile(readFileSync(waiting_module));
        // A helper's channel whose helper says it cannot start, or whose worker fails first.
        const ways = [
            ['none', () => []],
            [
                'a module that cannot start',
                () => {
                    const { port1, port2 } = new MessageChannel();
                    port2.postMessage({ unstarted: 'no memory' });
                    return [port1];
                },
            ],
            [
                'a worker that fails',
                () => {
                    const { port1 } = new MessageChannel();
                    setTimeout(() =>
                        self.onmessage({ data: { helper: 0, failed: 'a failed script' } }),
                    );
                    return [port1];
                },
            ],
        ];
        for (const [way, ports] of ways) {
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
            self.onmessage({ data: { module, helpers: ports() } });
            for (const line of ['3\n', '3\n'])
                self.onmessage({ data: { line: new TextEncoder().encode(line) } });
            assert.deepEqual(await end, { status: 0 }, way);
            check_transcript(
                Buffer.concat(posted.filter(m => m.fd === 1).map(m => m.bytes)).toString('latin1'),
                '3\n3\n',
            );
        }
    },
};

await run_cases({ Chromium: in_chromium, Node: in_node });
