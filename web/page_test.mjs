// The page in a real browser, used as a person uses it: typed key by key, tapped, saved. Each
// case is one test: node page_test.mjs CASE PAGE.html NODE_MODULES CHECK_TRANSCRIPT, where
// CHECK_TRANSCRIPT is the transcript checker (tests/check_transcript_main.cpp). The browser is
// the chromium on PATH, or the one $CHROMIUM names.
import { execFileSync, spawnSync } from 'node:child_process';
import { readFileSync, writeFileSync, mkdtempSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { basename, dirname, join } from 'node:path';
import { pathToFileURL, fileURLToPath } from 'node:url';
import assert from 'node:assert/strict';

const [test_case, page_path, node_modules, checker] = process.argv.slice(2);
const { chromium } = await import(pathToFileURL(join(node_modules, 'playwright-core/index.mjs')));
const readme = readFileSync(join(dirname(fileURLToPath(import.meta.url)), '../README.md'), 'utf8');

// The README's example: its input, and its output as the block under it shows it.
const example_input = '0\n0\nf4\nzz\n:q\n';
const example_lines = (() => {
    const block = readme.split('\n');
    const first = block.findIndex(l => l.startsWith('    input black ai level'));
    const last = block.findIndex((l, i) => i > first && !l.startsWith('    '));
    return block.slice(first, last).map(l => l.slice(4).trimEnd()).filter((l, i, a) => i < a.length - 1 || l);
})();

// What the terminal shows of an output: each typed answer echoed after the prompt it answers.
function screen_of(output_lines, answers) {
    let text = output_lines.join('\n');
    let at = 0;
    for (const answer of answers) {
        at = text.indexOf('>', at);
        text = text.slice(0, at + 1) + ' ' + answer + '\n' + text.slice(at + 1).replace(/^ /, '');
        at += answer.length + 2;
    }
    return text.split('\n').map(l => l.trimEnd()).join('\n').replace(/\n+$/, '');
}

function check_transcript(transcript, input) {
    const dir = mkdtempSync(join(tmpdir(), 'reversi-page-'));
    writeFileSync(join(dir, 'out'), transcript);
    writeFileSync(join(dir, 'in'), input);
    const r = spawnSync(checker, [join(dir, 'out'), join(dir, 'in')], { encoding: 'utf8' });
    assert.equal(r.status, 0, `the transcript checker: ${r.stdout}${r.stderr}`);
}

function chromium_path() {
    if (process.env.CHROMIUM) return process.env.CHROMIUM;
    return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
}

async function open(url, options = {}) {
    const browser = await chromium.launch({
        executablePath: chromium_path(),
        args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
               '--disable-component-update', '--disable-sync'],
    });
    const context = await browser.newContext(options);
    const page = await context.newPage();
    const outside = [], errors = [];
    page.on('request', r => {
        const u = r.url();
        if (u !== url && !u.startsWith('data:') && !u.startsWith('blob:')) outside.push(u);
    });
    page.on('pageerror', e => errors.push(e.message));
    let workers = 0;
    page.on('worker', () => ++workers);
    await page.goto(url);
    const session = {
        page,
        workers: () => workers,
        text: async () => (await page.evaluate(() => window.reversi_page.terminal_text()))
            .split('\n').map(l => l.trimEnd()).join('\n'),
        status: () => page.evaluate(() => window.reversi_page.status),
        ending: () => page.evaluate(() => window.reversi_page.ending),
        shows: (text, timeout = 20000) => page.waitForFunction(
            t => window.reversi_page && window.reversi_page.terminal_text().includes(t), text, { timeout }),
        ended: (timeout = 20000) => page.waitForFunction(
            () => window.reversi_page.status !== null, null, { timeout }),
        async saved() {
            const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save')]);
            assert.equal(download.suggestedFilename(), 'reversi-transcript.txt');
            return readFileSync(await download.path(), 'latin1');
        },
        async close() {
            assert.deepEqual(outside, [], 'requests that left the page');
            assert.deepEqual(errors, [], 'errors in the page');
            await browser.close();
        },
    };
    await session.shows('input black ai level(0 is human).> ');
    return session;
}

const file_url = pathToFileURL(page_path).href;

const cases = {
    // The README's example, typed key by key: the terminal shows its output with the echo of
    // every key, and the transcript saved is its output byte for byte.
    async ExampleTypedKeyByKey() {
        const s = await open(file_url);
        await s.page.locator('#terminal').click();
        // As a person types: each answer once its prompt is there, key by key.
        const answers = ['0', '0', 'f4', 'zz', ':q'];
        for (let i = 0; i < answers.length; ++i) {
            await s.page.waitForFunction(n => {
                const t = window.reversi_page.transcript();
                return t.endsWith('> ') && t.split('> ').length - 1 === n;
            }, i + 1);
            await s.page.keyboard.type(answers[i] + '\r', { delay: 15 });
        }
        await s.ended();
        assert.equal(await s.text(), screen_of(example_lines, answers));
        const transcript = await s.saved();
        check_transcript(transcript, example_input);
        assert.equal(transcript.split('\n').map(l => l.trimEnd()).join('\n'), example_lines.join('\n'));
        assert.equal(await s.ending(), 'you quit the game');
        await s.close();
    },

    // Two computer players at level 3, the page served by a plain local server: the game ends
    // with its result and a transcript the checker accepts, every level-3 line included.
    async LevelThreeSelfPlayFromAServer() {
        const html = readFileSync(page_path);
        const server = createServer((request, response) => {
            if (request.url !== '/' + basename(page_path)) return response.writeHead(404).end();
            response.writeHead(200, { 'Content-Type': 'text/html' }).end(html);
        });
        await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
        const url = `http://127.0.0.1:${server.address().port}/${basename(page_path)}`;
        const s = await open(url);
        await s.page.locator('#terminal').click();
        await s.page.keyboard.type('3\r3\r', { delay: 15 });
        await s.ended(180000);
        assert.equal(await s.status(), 0);
        assert.equal(await s.ending(), 'the game is over');
        assert.match(await s.text(), /\n(black won|white won|drow)$/);
        check_transcript(await s.saved(), '3\n3\n');
        assert.ok(s.workers() > 0, 'the program ran in the page, not on a worker of its own');
        await s.close();
        server.close();
    },

    // With a touch screen alone: both levels tapped, then every move of a human black tapped
    // on the keys of the squares, the first legal square each time, until the game is over.
    async WholeGameByTaps() {
        const s = await open(file_url, { hasTouch: true, isMobile: true, viewport: { width: 412, height: 900 } });
        const tap = name => s.page.getByRole('button', { name, exact: true }).tap();
        await tap('0');
        await tap('1');
        let input = '0\n1\n';
        for (let moves = 0; (await s.status()) === null; ++moves) {
            assert.ok(moves < 64, 'too many moves');
            await s.page.waitForFunction(() => {
                const p = window.reversi_page;
                return p.status !== null || /black> $/.test(p.transcript());
            }, null, { timeout: 20000 });
            if ((await s.status()) !== null) break;
            const transcript = await s.page.evaluate(() => window.reversi_page.transcript());
            const square = transcript.match(/you can put ([a-h][1-8]) [^\n]*\nblack> $/)[1];
            const length = transcript.length;
            await tap(square);
            input += square + '\n';
            await s.page.waitForFunction(n => window.reversi_page.transcript().length > n, length);
        }
        assert.equal(await s.ending(), 'the game is over');
        check_transcript(await s.saved(), input);
        await s.close();
    },

    // Ctrl-D on an empty line at a move prompt ends the input, as at a Linux terminal.
    async CtrlDEndsTheInput() {
        const s = await open(file_url);
        await s.page.locator('#terminal').click();
        await s.page.keyboard.type('0\r0\r', { delay: 15 });
        await s.shows('black> ');
        await s.page.keyboard.press('Control+D');
        await s.ended();
        assert.equal(await s.status(), 2);
        assert.equal(await s.ending(), 'the input ended before the game did');
        assert.match(await s.text(), /black>\s*\ninput ended before the game did$/);
        check_transcript(await s.saved(), '0\n0\n');
        await s.close();
    },

    // After the end a new game starts without reloading: by Enter, and by a tap on "new game".
    async NewGameAfterTheEnd() {
        const s = await open(file_url);
        await s.page.locator('#terminal').click();
        await s.page.keyboard.type('0\r0\r:q\r', { delay: 15 });
        await s.ended();
        assert.match(await s.page.locator('#status').textContent(), /you quit the game/);
        await s.page.keyboard.press('Enter');
        await s.shows('input black ai level(0 is human).> ');
        assert.equal(await s.status(), null);
        await s.page.keyboard.type('1\r1\r', { delay: 15 });
        await s.ended();
        assert.equal(await s.ending(), 'the game is over');
        check_transcript(await s.saved(), '1\n1\n');
        await s.page.click('#new-game');
        await s.shows('input black ai level(0 is human).> ');
        assert.equal(await s.status(), null);
        assert.equal(await s.page.evaluate(() => window.reversi_page.transcript()),
                     'input black ai level(0 is human).> ');
        await s.close();
    },

    // The page's own modules without a browser: the line discipline, and the endings in words.
    async PageUnitsAlone() {
        const { LineDiscipline } = await import('./line_discipline.js');
        const { ending_in_words } = await import('./endings.js');
        const echoed = [], lines = [];
        const d = new LineDiscipline(t => echoed.push(t), b => lines.push(b && new TextDecoder().decode(b)));
        d.type('f5\x7f4\r');   // Backspace takes back the 5
        d.type('\x7f');         // nothing to take back on an empty line
        d.type('zz\x04');       // Ctrl-D hands over the line without its end
        d.type('\x04');         // and on an empty line ends the input
        d.type('\x1b[A');       // an arrow key is no text: its escape is dropped
        assert.deepEqual(lines, ['f4\n', 'zz', null]);
        assert.equal(echoed.join(''), 'f5\b \b4\r\nzz[A');
        assert.equal(ending_in_words(0, '...drow\n'), 'the game is over');
        assert.equal(ending_in_words(0, '...black> '), 'you quit the game');
        assert.equal(ending_in_words(2, ''), 'the input ended before the game did');
        assert.match(ending_in_words(255, ''), /internal error/);
    },
};

if (!(test_case in cases)) throw new Error(`no case ${test_case}`);
await cases[test_case]();
console.log(`${test_case}: passed`);
