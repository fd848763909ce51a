// The runner of the module under Node.js, web/run.mjs, where it does more than pass the streams
// through (the process tests play the module through it): an older Node.js is named, a trap is an
// internal error, and an input that has nothing yet is waited for. Each case is one test:
// node run_test.mjs CASE MODULE.wasm SMALL_STACK_MODULE.wasm (test_cases.mjs)
import { spawn, spawnSync, execFileSync } from 'node:child_process';
import { closeSync, mkdtempSync, openSync, constants, writeSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import assert from 'node:assert/strict';
import { run_cases } from './test_cases.mjs';

const [module_path, small_stack_module] = process.argv.slice(3);
const runner = join(dirname(fileURLToPath(import.meta.url)), 'run.mjs');

const run = (args, input = '', options = []) =>
    spawnSync(process.execPath, [...options, runner, ...args], { input, encoding: 'latin1' });

const cases = {
    // Debian 12's Node.js is 18: it is told what is needed, instead of failing on its own terms.
    async AnOlderNodeJsIsNamed() {
        const pretend =
            'data:text/javascript,Object.defineProperty(process.versions,"node",{value:"18.20.4"})';
        const r = run([module_path], '0\n0\n', ['--import', pretend]);
        assert.equal(r.stdout, '');
        assert.equal(r.stderr, 'reversi: Node.js 20 or later is needed (this is 18.20.4)\n');
        assert.equal(r.status, 2);
    },

    // The module built with a stack too small for a level-3 decision overflows it there: a trap,
    // said in one line and ended with a status of its own, where a human game played first is
    // played as ever.
    async ATrapIsAnInternalError() {
        const humans = run([small_stack_module], '0\n0\nf4\nzz\n:q\n');
        assert.equal(humans.stdout, run([module_path], '0\n0\nf4\nzz\n:q\n').stdout);
        assert.equal(humans.status, 0);
        const r = run([small_stack_module], '3\n3\n');
        assert.match(
            r.stderr,
            /^reversi: internal error: the program stopped on a trap \([^\n]+\)\n$/,
        );
        assert.equal(r.status, 70);
        // It stops there, in black's first decision: no move is made. (A stack that lay above
        // the data would run over the tables instead, and the game go on with wrong values.)
        assert.match(r.stdout, /^input black ai level/);
        assert.doesNotMatch(r.stdout, /you put/);
    },

    // Standard input that is non-blocking (as a terminal is once another program on it has made
    // it so) and has nothing yet: the runner waits for the answer, which is no end of the input.
    async ANonBlockingInputWithNothingYetIsNoEnd() {
        const dir = mkdtempSync(join(tmpdir(), 'reversi-run-'));
        const fifo = join(dir, 'input');
        execFileSync('mkfifo', [fifo]);
        const reader = openSync(fifo, constants.O_RDONLY | constants.O_NONBLOCK);
        const writer = openSync(fifo, constants.O_WRONLY);
        // (A child that Node.js starts gets blocking standard streams: Python makes the input
        // non-blocking again, then becomes the runner.)
        const nonblocking =
            'import fcntl, os, sys\n' +
            'fcntl.fcntl(0, fcntl.F_SETFL, fcntl.fcntl(0, fcntl.F_GETFL) | os.O_NONBLOCK)\n' +
            'os.execv(sys.argv[1], sys.argv[1:])';
        const child = spawn('python3', ['-c', nonblocking, process.execPath, runner, module_path], {
            stdio: [reader, 'pipe', 'pipe'],
        });
        closeSync(reader);
        const answers = ['0\n', '0\n', 'f4\n', 'zz\n', ':q\n'];
        let out = '',
            err = '',
            prompts = 0,
            closing = false;
        child.stdout.setEncoding('latin1').on('data', d => {
            out += d;
            // Each answer once its prompt is there, some time after the runner began to wait.
            const shown = (out.match(/> /g) || []).length;
            while (prompts < shown && prompts < answers.length) {
                const answer = answers[prompts++];
                setTimeout(() => writeSync(writer, answer), 100);
            }
            if (prompts === answers.length && !closing) {
                closing = true;
                setTimeout(() => closeSync(writer), 200);
            }
        });
        child.stderr.setEncoding('latin1').on('data', d => (err += d));
        const status = await new Promise(resolve => child.on('close', resolve));
        rmSync(dir, { recursive: true });
        assert.equal(err, '');
        assert.equal(out, run([module_path], answers.join('')).stdout);
        assert.equal(status, 0);
    },
};

await run_cases({ '': cases });
