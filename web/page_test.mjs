// The page in real browsers, used as a person uses it: typed key by key, tapped on a phone's
// screen, clicked, read through the accessibility tree as a screen reader reads it, saved; in
// each engine that people play it in (browsers.mjs), and what only Chromium can show (its
// accessibility tree, its downloads) in Chromium. Each case is one test (test_cases.mjs):
// node page_test.mjs CASE PAGE.html NODE_MODULES CHECK_TRANSCRIPT SMALL_STACK_PAGE.html MODULE
// where CHECK_TRANSCRIPT is the transcript checker (tests/check_transcript_main.cpp), the
// small-stack page is the page of a module that traps at a level-3 decision and MODULE is the
// page's module (after Asyncify). The page's folder for a web server is hosted_test.mjs's.
import { spawnSync } from 'node:child_process';
import { readFileSync, writeFileSync, mkdtempSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { basename, join } from 'node:path';
import { pathToFileURL } from 'node:url';
import assert from 'node:assert/strict';
import { console_of_webkit } from './browsers.mjs';
import {
    example_answers,
    example_input,
    example_lines,
    play_example,
    trimmed,
} from './example_game.mjs';
import { first_prompt, open_page } from './page_session.mjs';
import { run_cases } from './test_cases.mjs';

const [page_path, node_modules, checker, small_stack_page, waiting_module] = process.argv.slice(3);
function check_transcript(transcript, input) {
    const dir = mkdtempSync(join(tmpdir(), 'reversi-page-'));
    writeFileSync(join(dir, 'out'), transcript, 'latin1');
    writeFileSync(join(dir, 'in'), input);
    const r = spawnSync(checker, [join(dir, 'out'), join(dir, 'in')], { encoding: 'utf8' });
    assert.equal(r.status, 0, `the transcript checker: ${r.stdout}${r.stderr}`);
}

// What the square keys must be named, as this test reads the program's output, on its own: the
// last board printed, a "you put" right before it, and the hint of a person's prompt that the
// output ends at (black is the person in the games here).
function names_from_output(output) {
    const lines = output.split('\n');
    let board = -1;
    for (let i = lines.length - 10; i >= 0 && board < 0; --i)
        if (
            lines[i] === '  a b c d e f g h' &&
            lines.slice(i + 1, i + 9).every(l => /^[1-8]( [bwn]){8}$/.test(l))
        )
            board = i;
    assert.ok(board >= 0, 'no board in the output');
    const moved = board > 0 && /you put ([a-h][1-8])\.$/.exec(lines[board - 1]);
    const hint =
        lines.length === board + 11 &&
        lines[board + 10] === 'black> ' &&
        /^you can put (.*) $/.exec(lines[board + 9]);
    const playable = hint ? hint[1].split(' ') : [];
    const names = [];
    for (let row = 1; row <= 8; ++row)
        for (let column = 0; column < 8; ++column) {
            const square = 'abcdefgh'[column] + row;
            const cell = lines[board + row][2 + 2 * column];
            let name = `${square}, ${{ b: 'black', w: 'white', n: 'empty' }[cell]}`;
            if (playable.includes(square)) name += ', you can put here';
            if (moved && moved[1] === square) name += ', last move';
            names.push(name);
        }
    return { names, playable };
}

const phone = (width, height) => ({ width, height, touch: true });
const file_url = page_path && pathToFileURL(page_path).href;
const open = (engine, url = file_url, options = {}) =>
    open_page(engine, node_modules, url, options);

// The transcript as Chromium downloads it from "save transcript", under its name.
async function downloaded(s) {
    const page = s.browser.chromium_page;
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save')]);
    assert.equal(download.suggestedFilename(), 'reversi-transcript.txt');
    return readFileSync(await download.path(), 'latin1');
}

// The end of the input at a move prompt, the one that `prompt` names: said in words and on the
// terminal after that prompt, and a saved transcript the checker takes for `input`.
async function expect_input_ended(s, prompt, input) {
    await s.ended();
    assert.equal(await s.ending(), 'the input ended before the game did');
    assert.match(await s.text(), new RegExp(`${prompt}>\\s*\\ninput ended before the game did$`));
    check_transcript(await s.transcript(), input);
}

// Whether an element lies wholly inside the viewport.
const in_viewport = (s, selector) =>
    s.evaluate(selector => {
        const r = document.querySelector(selector).getBoundingClientRect();
        return r.top >= 0 && r.left >= 0 && r.bottom <= innerHeight && r.right <= innerWidth;
    }, selector);

// A whole game against the computer's white by clicks (or taps) on the square keys alone, in
// `engine`: before each of black's moves every square key is named for the last board and hint
// the program wrote. The first move tries d4, which is taken, and is answered by the program.
// Returns the session, its game over and its transcript checked.
async function game_by_presses(engine, white, options, press, each_move = async () => {}) {
    const s = await open(engine, file_url, options);
    await press(s, '0');
    await press(s, white);
    let input = `0\n${white}\n`;
    for (let moves = 0; !(await s.status_line()).includes('to play again'); ++moves) {
        assert.ok(moves < 64, 'too many moves');
        let output;
        await s.until(async () => {
            output = await s.transcript();
            return /black> $/.test(output) || (await s.status_line()).includes('to play again');
        }, "black's prompt or the end");
        if (!/black> $/.test(output)) break;
        const { names, playable } = names_from_output(output);
        assert.deepEqual(
            await s.square_names(),
            names,
            `the square keys after:\n${output.slice(-300)}`,
        );
        await each_move(s);
        const square = moves === 0 ? 'd4' : playable[moves % playable.length];
        await press(s, square);
        input += square + '\n';
        await s.until(async () => (await s.transcript()).length > output.length, 'an answer');
    }
    await s.ended();
    assert.equal(await s.ending(), 'the game is over');
    const transcript = await s.transcript();
    assert.match(transcript, /black> can't put27\n/);
    check_transcript(transcript, input);
    return s;
}

// Cases that run in every engine: what each of them must do alike.
const every_engine = {
    // The README's example, typed key by key: the terminal shows its output with the echo of
    // every key, and the transcript saved is its output byte for byte.
    async ExampleTypedKeyByKey(engine) {
        const s = await open(engine);
        await play_example(s);
        const transcript = engine === 'Chromium' ? await downloaded(s) : await s.transcript();
        check_transcript(transcript, example_input);
        assert.equal(trimmed(transcript), example_lines.join('\n'));
        await s.close();
    },

    // A whole game by clicks on the squares against the computer, every key named as the
    // program's output says.
    async WholeGameByClicks(engine) {
        const s = await game_by_presses(engine, '2', {}, (s, name) => s.click(name));
        await s.close();
    },

    // Ctrl-D on an empty line at a move prompt ends the input, as at a Linux terminal.
    async CtrlDEndsTheInput(engine) {
        const s = await open(engine);
        await s.click('#terminal');
        await s.browser.type('0\r0\r', 15);
        await s.shows('black> ');
        await s.browser.press('Control+D');
        await expect_input_ended(s, 'black', '0\n0\n');
        await s.close();
    },

    // Nothing is logged in the console while the page opens and starts its game, from disk and
    // from a web server (WebKit's console, which its driver cannot read, from its own browser
    // run without one).
    async NothingInTheConsole(engine) {
        const html = readFileSync(page_path);
        const server = createServer((request, response) => {
            if (request.url !== '/' + basename(page_path)) return response.writeHead(404).end();
            response.writeHead(200, { 'Content-Type': 'text/html' }).end(html);
        });
        await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
        for (const url of [
            file_url,
            `http://127.0.0.1:${server.address().port}/${basename(page_path)}`,
        ]) {
            if (engine === 'WebKit') {
                assert.deepEqual(await console_of_webkit(url, 4), [], `WebKit's console at ${url}`);
            } else {
                const s = await open(engine, url);
                await s.browser.evaluate(() => new Promise(resolve => setTimeout(resolve, 1000)));
                await s.close();
            }
        }
        server.close();
    },
};

// Cases in Chromium alone: touch screens of a phone's size, the accessibility tree, downloads.
const in_chromium = {
    // Enter at the end of a game and every answer of the next one at once, pasted into the
    // terminal: the answers reach the new game before it has started, and it takes them in the
    // order typed, none lost.
    async LinesTypedAheadArriveInOrder() {
        const s = await open('Chromium');
        await s.browser.type('0\r0\r:q\r', 0);
        await s.ended();
        const first = await s.transcript();
        await s.click('#terminal');
        await s.evaluate(text => {
            const pasted = new DataTransfer();
            pasted.setData('text/plain', text);
            document.activeElement.dispatchEvent(
                new ClipboardEvent('paste', {
                    clipboardData: pasted,
                    bubbles: true,
                    cancelable: true,
                }),
            );
        }, '\n' + example_input);
        // The new game may end before a poll would see it running: wait for its end, not its start.
        await s.until(
            async () =>
                (await s.status_line()).includes('to play again') &&
                (await s.transcript()) !== first,
            "the new game's end",
        );
        await s.ended();
        assert.equal(trimmed(await s.transcript()), example_lines.join('\n'));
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
        const s = await open('Chromium', url);
        await s.browser.type('3\r3\r', 15);
        const workers = s.browser.chromium_page.workers().length;
        await s.ended(180000);
        assert.equal(await s.ending(), 'the game is over');
        assert.match(await s.text(), /\n(black won|white won|drow)$/);
        check_transcript(await s.transcript(), '3\n3\n');
        assert.ok(workers > 0, 'the program runs in the page, not on a worker of its own');
        await s.close();
        server.close();
    },

    // A whole game by taps alone on two phones, a person's black against the computer's white:
    // every square key named for the last board and hint the program wrote, and after each tap
    // nothing editable focused (no on-screen keyboard comes up); the board, the level keys and
    // the status line on the screen, and nothing that needs a sideways scroll. The names read
    // are those of the accessibility tree.
    async WholeGameByTapsOnPhones() {
        for (const [width, height, white] of [
            [360, 640, '2'],
            [390, 844, '1'],
        ]) {
            const on_screen = async s => {
                for (const selector of ['#board', '#keys', '#status'])
                    assert.ok(
                        await in_viewport(s, selector),
                        `${selector} off the screen at ${width}x${height}`,
                    );
                assert.deepEqual(
                    await s.evaluate(() => [document.documentElement.scrollWidth, innerWidth]),
                    [width, width],
                    'a sideways scroll',
                );
                const square = await s.browser.chromium_page
                    .locator('#board .square')
                    .first()
                    .boundingBox();
                assert.ok(square.width >= 40, `square keys ${square.width} px wide`);
                const read = (await s.browser.chromium_page.locator('#board').ariaSnapshot())
                    .split('\n')
                    .map(l => /- button "(.*)"/.exec(l))
                    .filter(Boolean)
                    .map(m => m[1]);
                assert.deepEqual(read, await s.square_names(), 'the accessibility tree');
            };
            const tapped = async (s, name) => {
                await s.tap(name);
                assert.equal(
                    await s.evaluate(() => {
                        const a = document.activeElement;
                        return (
                            a.isContentEditable ||
                            ['INPUT', 'TEXTAREA', 'SELECT'].includes(a.tagName)
                        );
                    }),
                    false,
                    `something editable is focused after a tap on ${name}`,
                );
            };
            const s = await game_by_presses(
                'Chromium',
                white,
                phone(width, height),
                tapped,
                on_screen,
            );
            await s.close();
        }
    },

    // A wide screen, a desktop's and a tablet's in landscape: the terminal beside the board, both
    // on the screen, and a phone turned on its side keeps the board whole too.
    async WideScreensShowBoardAndTerminal() {
        for (const options of [{ width: 1280, height: 800 }, phone(1024, 768), phone(844, 390)]) {
            const s = await open('Chromium', file_url, options);
            const { width, height } = options;
            for (const selector of ['#board', '#terminal', '#keys', '#status'])
                assert.ok(
                    await in_viewport(s, selector),
                    `${selector} off the screen at ${width}x${height}`,
                );
            const box = selector =>
                s.evaluate(selector => {
                    const r = document.querySelector(selector).getBoundingClientRect();
                    return { x: r.x, width: r.width };
                }, selector);
            const board = await box('#board'),
                terminal = await box('#terminal');
            assert.ok(
                terminal.x >= board.x + board.width,
                `the terminal is not beside the board at ${width}x${height}`,
            );
            assert.deepEqual(
                await s.evaluate(() => [document.documentElement.scrollWidth, innerWidth]),
                [width, width],
                'a sideways scroll',
            );
            // As many columns as fit its box, at a readable size: the columns of the terminal's
            // screen, as wide as its rows are drawn.
            const [columns, font, inside] = await s.evaluate(() => {
                const measure = document.querySelector('#terminal .xterm-char-measure-element');
                const screen = document.querySelector('#terminal .xterm-screen');
                const char = measure.getBoundingClientRect().width / measure.textContent.length;
                return [
                    Math.round(screen.getBoundingClientRect().width / char),
                    parseFloat(getComputedStyle(document.querySelector('.xterm-rows')).fontSize),
                    document.getElementById('terminal').clientWidth,
                ];
            });
            assert.ok(
                font >= 12 && columns >= inside / font && columns <= inside / (font / 2),
                `${columns} columns of ${font} px in ${inside} px`,
            );
            await s.close();
        }
    },

    // What a screen reader reads: the 64 squares named, the level keys by their digits, the
    // game's keys by their words, and the status line a polite live region that names the square
    // of the computer's move once it is made. The terminal's rows are there too, and its own
    // live region, which would say every move a second time, is not.
    async ScreenReaderReadsTheGame() {
        const s = await open('Chromium');
        const page = s.browser.chromium_page;
        const tree = await page.locator('body').ariaSnapshot();
        const squares = tree.match(/- button "[a-h][1-8], (black|white|empty)"/g) || [];
        assert.equal(squares.length, 64, tree);
        for (const name of [
            '0, a person',
            '1, the computer',
            '2, the computer',
            '3, the computer',
            'new game',
            'save transcript',
            'Enter',
            ':q, quit',
            'Backspace',
        ])
            assert.ok(tree.includes(`- button "${name}`), `no button "${name}…":\n${tree}`);
        assert.match(tree, /- status: "?black's level/);
        // Every text on the page at a contrast of 4.5:1 or more with what is behind it.
        const low = await s.evaluate(() => {
            const rgb = c => c.match(/[\d.]+/g).map(Number);
            const luminance = ([r, g, b]) =>
                [r, g, b]
                    .map(v => v / 255)
                    .map(v => (v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4))
                    .reduce((sum, v, i) => sum + v * [0.2126, 0.7152, 0.0722][i], 0);
            const behind = e => {
                for (; e; e = e.parentElement) {
                    const c = rgb(getComputedStyle(e).backgroundColor);
                    if (c.length < 4 || c[3] > 0) return c;
                }
                return [255, 255, 255];
            };
            const found = [];
            for (const e of document.querySelectorAll('#play *, summary')) {
                if (![...e.childNodes].some(n => n.nodeType === 3 && n.textContent.trim()))
                    continue;
                if (e.disabled) continue; // an inactive control need not stand out
                const [a, b] = [luminance(rgb(getComputedStyle(e).color)), luminance(behind(e))];
                const ratio = (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);
                if (ratio < 4.5)
                    found.push(`${e.tagName} "${e.textContent.trim()}": ${ratio.toFixed(2)}`);
            }
            return found;
        });
        assert.deepEqual(low, [], 'text below 4.5:1');
        // From the keyboard alone: Tab reaches the level keys, each with a visible focus, and
        // Enter presses the one reached.
        let focused = '';
        for (let tabs = 0; !focused.startsWith('0, a person'); ++tabs) {
            assert.ok(tabs < 80, 'Tab never reaches the level key 0');
            await s.browser.press('Tab');
            focused = await s.evaluate(() => {
                const e = document.activeElement,
                    style = getComputedStyle(e);
                if (
                    e.tagName === 'BUTTON' &&
                    (style.outlineStyle === 'none' || parseFloat(style.outlineWidth) < 2)
                )
                    return `no visible focus on ${e.getAttribute('aria-label') || e.textContent}`;
                return e.getAttribute('aria-label') || e.textContent;
            });
            assert.doesNotMatch(focused, /^no visible focus/);
        }
        await s.browser.press('Enter');
        await s.prompt(2);
        assert.equal(
            await page.locator('[aria-live]').count(),
            1,
            'live regions besides the status line',
        );
        assert.equal(await page.locator('#status').getAttribute('aria-live'), 'polite');
        await s.click('1');
        await s.prompt(3);
        await s.click('f4');
        await s.prompt(5);
        const output = await s.transcript();
        const white = /wihte> (?:.* )?you put ([a-h][1-8])\.\n/.exec(output);
        const said = await s.status_line();
        assert.ok(white, output);
        assert.match(said, new RegExp(`white put ${white[1]}`), said);
        assert.match(
            await page.locator('#status').ariaSnapshot(),
            new RegExp(`white put ${white[1]}`),
        );
        // The terminal's rows, as its accessibility tree has them once it has caught up.
        for (
            let tries = 0;
            !/listitem: you can put/.test(await page.locator('#log').ariaSnapshot());
            ++tries
        ) {
            assert.ok(tries < 50, await page.locator('#log').ariaSnapshot());
            await page.waitForTimeout(100);
        }
        await s.close();
    },

    // Keys that are no text type nothing, at the terminal (which gives escape sequences for them)
    // and elsewhere on the page (which gives their names): f, an arrow, 4 and Enter play f4.
    async KeysThatAreNoTextTypeNothing() {
        const s = await open('Chromium');
        await s.browser.type('0\r0\r', 0);
        await s.prompt(3);
        await s.click('#terminal');
        for (const key of ['f', 'ArrowLeft', 'Home', 'F5', '4', 'ArrowUp', 'PageDown', 'Enter'])
            await s.browser.press(key);
        await s.prompt(4);
        await s.click('#status'); // the focus leaves the terminal
        for (const key of ['d', 'ArrowDown', 'End', 'F2', '3', 'Escape', 'Enter'])
            await s.browser.press(key);
        await s.prompt(5);
        await s.browser.type(':q\r', 0);
        await s.ended();
        const transcript = await s.transcript();
        assert.match(transcript, /black> you put f4\.\n[^]*wihte> you put d3\.\n/);
        check_transcript(transcript, '0\n0\nf4\nd3\n:q\n');
        assert.doesNotMatch(await s.text(), /\[|~/);
        await s.close();
    },

    // The level keys and :q type their line and Enter: black at level 3 tapped, white a person,
    // who quits with the :q key.
    async LevelAndQuitKeysTypeTheirLine() {
        const s = await open('Chromium', file_url, phone(390, 844));
        await s.tap('3');
        await s.prompt(2);
        await s.tap('0');
        await s.until(async () => /wihte> $/.test(await s.transcript()), "white's prompt");
        await s.tap(':q');
        await s.ended();
        assert.equal(await s.ending(), 'you quit the game');
        const transcript = await s.transcript();
        assert.match(transcript, /\nblack=3,white=0\n/);
        check_transcript(transcript, '3\n0\n:q\n');
        await s.close();
    },

    // A hardware keyboard types into the game whatever was tapped last: Enter, Backspace, and
    // Ctrl-D, which on an empty line ends the input as at a Linux terminal.
    async KeyboardTypesWhateverWasTappedLast() {
        const s = await open('Chromium', file_url, phone(390, 844));
        await s.tap('0');
        await s.browser.type('0', 0);
        await s.browser.press('Enter');
        await s.prompt(3);
        await s.tap('f4');
        await s.prompt(4);
        await s.browser.type('zx', 0);
        await s.browser.press('Backspace');
        await s.browser.type('z', 0);
        await s.browser.press('Enter');
        await s.until(
            async () => /can't put64\n[^]*wihte> $/.test(await s.transcript()),
            "can't put64",
        );
        await s.browser.press('Control+D');
        await expect_input_ended(s, 'wihte', '0\n0\nf4\nzz\n');
        await s.close();
    },

    // After the end a new game starts without reloading, by Enter and by a tap on "new game",
    // with nothing left of the last game on the terminal or in the status line.
    async NewGameAfterTheEnd() {
        const s = await open('Chromium');
        await s.browser.type('0\r0\r:q\r', 15);
        await s.ended();
        assert.match(await s.status_line(), /you quit the game/);
        await s.browser.press('Enter');
        await s.until(async () => (await s.transcript()) === first_prompt, 'a new game');
        await s.shows(first_prompt);
        assert.equal(await s.text(), first_prompt.trimEnd());
        assert.doesNotMatch(await s.status_line(), /quit|again/);
        await s.browser.type('1\r1\r', 15);
        await s.ended();
        assert.equal(await s.ending(), 'the game is over');
        check_transcript(await s.transcript(), '1\n1\n');
        await s.click('new game');
        await s.until(async () => (await s.transcript()) === first_prompt, 'a new game');
        await s.shows(first_prompt);
        assert.equal(await s.text(), first_prompt.trimEnd());
        assert.doesNotMatch(await s.status_line(), /over|again/);
        const names = await s.square_names();
        assert.ok(
            names.every(n => /^[a-h][1-8], empty$/.test(n)),
            names.join(' '),
        );
        await s.close();
    },

    // The module built with too small a stack stops on a trap at its first level-3 decision:
    // the page says so and offers a new game, which plays the README's example exactly.
    async ATrapEndsTheGameAndANewOnePlays() {
        const s = await open('Chromium', pathToFileURL(small_stack_page).href, phone(360, 640));
        await s.tap('3');
        await s.tap('3');
        await s.ended();
        assert.match(
            await s.status_line(),
            /the program stopped on an internal error: press Enter or tap "new game"/,
        );
        assert.equal(await s.evaluate(() => document.getElementById('new-game').disabled), false);
        await s.tap('new game');
        await s.shows(first_prompt);
        await s.browser.type(example_answers.join('\r') + '\r', 0);
        await s.ended();
        assert.equal(await s.ending(), 'you quit the game');
        assert.equal(trimmed(await s.transcript()), example_lines.join('\n'));
        await s.close();
    },
};

// Cases without a browser: the page's own modules, under Node.js.
const in_node = {
    // The worker's glue on the page's module: lines that come before the program has started,
    // and more while it waits, are read in the order typed, none lost.
    async WorkerTakesLinesInTheOrderTyped() {
        const posted = [];
        let ended;
        const end = new Promise(resolve => (ended = resolve));
        globalThis.self = {
            postMessage: message =>
                'fd' in message ? posted.push(message) : message.ready || ended(message),
        };
        await import('./program_worker.js');
        const module = await WebAssembly.compile(readFileSync(waiting_module));
        const send = data => self.onmessage({ data });
        send({ module });
        for (const line of example_answers.slice(0, 3))
            send({ line: new TextEncoder().encode(line + '\n') });
        await new Promise(resolve => setTimeout(resolve, 200)); // the program waits for the fourth
        for (const line of example_answers.slice(3))
            send({ line: new TextEncoder().encode(line + '\n') });
        assert.deepEqual(await end, { status: 0 });
        const out = Buffer.concat(posted.filter(m => m.fd === 1).map(m => m.bytes)).toString(
            'latin1',
        );
        assert.equal(trimmed(out), example_lines.join('\n'));
    },

    // The page's own modules without a browser: the line discipline, the endings in words, the
    // reading of the output, and the clock that seeds the program.
    async PageUnitsAlone() {
        const { LineDiscipline } = await import('./line_discipline.js');
        const { ending_in_words } = await import('./endings.js');
        const { read_screen, Narrator } = await import('./output_reader.js');
        const { clock_ns } = await import('./wasi_system.js');
        const echoed = [],
            lines = [];
        const d = new LineDiscipline(
            t => echoed.push(t),
            b => lines.push(b && new TextDecoder().decode(b)),
        );
        d.type('f5\x7f4\r'); // Backspace takes back the 5
        d.type('\x7f'); // nothing to take back on an empty line
        d.type('zz\x04'); // Ctrl-D hands over the line without its end
        d.type('\x04'); // and on an empty line ends the input
        // Keys that are no text: arrows, Home, F5, F1, alt-x, each typing nothing; a sequence
        // may come in parts.
        d.type('a\x1b[A\x1b[H\x1b[15~\x1bOP\x1bx\x1b[');
        d.type('1;5Cb\r');
        assert.deepEqual(lines, ['f4\n', 'zz', null, 'ab\n']);
        assert.equal(echoed.join(''), 'f5\b \b4\r\nzzab\r\n');
        assert.equal(ending_in_words(0, '...drow\n'), 'the game is over');
        assert.equal(ending_in_words(0, '...black> '), 'you quit the game');
        assert.equal(ending_in_words(2, ''), 'the input ended before the game did');
        assert.match(ending_in_words(255, ''), /internal error/);
        assert.match(ending_in_words(7, ''), /internal error/);

        // The example's output as the program writes it: the blanks at the ends of lines, which
        // the README's block drops, given back.
        const output = example_lines.map(l => (/^you can put|>$/.test(l) ? l + ' ' : l)).join('\n');
        const after_f4 = output.slice(0, output.indexOf("can't put64"));
        assert.deepEqual(read_screen(after_f4), {
            cells: 'n'.repeat(27) + 'bbb' + 'n'.repeat(5) + 'wb' + 'n'.repeat(27),
            last_move: 'f4',
            playable: ['d3', 'f3', 'f5'],
            asking: 'white',
            thinking: null,
        });
        assert.deepEqual(read_screen(output).playable, ['d3', 'f3', 'f5']);
        assert.equal(read_screen(output).last_move, null); // that board follows "can't put"
        assert.equal(read_screen(first_prompt).asking, 'black level');
        // A computer is not asked: no square is playable at its prompt, while it thinks.
        const computer = read_screen(after_f4.replace('black=0,white=0', 'black=0,white=2'));
        assert.deepEqual(
            [computer.playable, computer.asking, computer.thinking],
            [[], null, 'white'],
        );
        const narrator = new Narrator();
        assert.deepEqual(
            [...narrator.take(output.slice(0, 700)), ...narrator.take(output.slice(700) + '\n')],
            ['black put f4', "can't put: that is no square"],
        );
        assert.deepEqual(
            new Narrator().take(
                "you put f4.\npass\nwihte> 1 2 you put d3.\nblack> can't put27\ndrow\n",
            ),
            ['black put f4', 'white passes', 'white put d3', "can't put on d4", 'a draw'],
        );

        // The program's seed is the wall clock's seconds, as at a console.
        const seconds = Number(clock_ns(0) / 1000000000n);
        assert.ok(Math.abs(seconds - Date.now() / 1000) < 2, `the wall clock says ${seconds}`);
        assert.ok(clock_ns(1) <= clock_ns(1));
    },
};

await run_cases({ every_engine, Chromium: in_chromium, Node: in_node });
