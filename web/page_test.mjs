// The page in real browsers, used as a person uses it: typed key by key, tapped on a phone's
// screen, clicked, read through the accessibility tree as a screen reader reads it, saved; in
// each engine that people play it in (browsers.mjs), and what only Chromium can show (its
// accessibility tree, its DevTools) in Chromium. Each case is one test (test_cases.mjs), run
// with the arguments of page_test_kit.mjs.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import assert from 'node:assert/strict';
import { console_of_webkit } from './browsers.mjs';
import { first_prompt } from './page_session.mjs';
import {
    check_transcript,
    downloaded,
    example_answers,
    example_input,
    example_lines,
    expect_input_ended,
    file_url,
    game_by_presses,
    in_viewport,
    low_contrast,
    node_modules,
    open,
    page_path,
    phone,
    play_example,
    serve_page,
    small_stack_page,
    trimmed,
    waiting_module,
} from './page_test_kit.mjs';
import { run_cases } from './test_cases.mjs';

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
        const server = await serve_page();
        for (const url of [file_url, server.url]) {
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

// Cases in Chromium alone: touch screens of a phone's size, the accessibility tree, DevTools.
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
        const server = await serve_page();
        const s = await open('Chromium', server.url);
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
        assert.deepEqual(await low_contrast(s), [], 'text below 4.5:1');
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
        assert.match(await s.status_line(), /^white's level/);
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

    // A hardware keyboard types into the game whatever was tapped last: Enter, Backspace (as the
    // on-screen one does), and Ctrl-D, which on an empty line ends the input as at a Linux
    // terminal.
    async KeyboardTypesWhateverWasTappedLast() {
        const s = await open('Chromium', file_url, phone(390, 844));
        await s.tap('0');
        await s.browser.type('0', 0);
        await s.browser.press('Enter');
        await s.prompt(3);
        await s.tap('f4');
        await s.prompt(4);
        await s.browser.type('zxy', 0);
        await s.browser.press('Backspace');
        await s.tap('Backspace');
        await s.browser.type('z', 0);
        await s.browser.press('Enter');
        await s.until(
            async () => /can't put64\n[^]*wihte> $/.test(await s.transcript()),
            "can't put64",
        );
        await s.browser.press('Control+d'); // (the letter as a keyboard gives it, without Shift)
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
            /the program stopped on an internal error \(.+\): press Enter or tap "new game"/,
        );
        assert.equal(await s.evaluate(() => document.getElementById('new-game').disabled), false);
        await s.tap('new game');
        await s.shows(first_prompt);
        await s.browser.type(example_answers.join('\r') + '\r', 0);
        await s.ended();
        assert.equal(await s.ending(), 'you quit the game');
        assert.equal(trimmed(await s.transcript()), example_lines.join('\n'));
        await s.close([/^reversi: the program stopped on an internal error \(.+\)$/]);
    },
};

// Cases without a browser: the page's own modules, under Node.js.
const in_node = {
    // The worker's glue on the page's module: lines that come before the program has started,
    // and more while it waits (which it says), are read in the order typed, none lost.
    async WorkerTakesLinesInTheOrderTyped() {
        const posted = [];
        let ended, asked;
        const end = new Promise(resolve => (ended = resolve));
        const waits = new Promise(resolve => (asked = resolve));
        globalThis.self = {
            postMessage: message => {
                if ('fd' in message) posted.push(message);
                else if (message.waiting) asked(posted.length);
                else if (!message.ready) ended(message);
            },
        };
        await import('./program_worker.js');
        const module = await WebAssembly.compile(readFileSync(waiting_module));
        const send = data => self.onmessage({ data });
        send({ module });
        for (const line of example_answers.slice(0, 3))
            send({ line: new TextEncoder().encode(line + '\n') });
        // The program reads the three, and then waits for the fourth, at white's prompt; the
        // worker says so once, and only then.
        const written = await waits;
        const so_far = Buffer.concat(posted.slice(0, written).map(m => m.bytes)).toString('latin1');
        assert.match(so_far, /black> you put f4\.\n[^]*\nwihte> $/);
        for (const line of example_answers.slice(3))
            send({ line: new TextEncoder().encode(line + '\n') });
        assert.deepEqual(await end, { status: 0 });
        const out = Buffer.concat(posted.filter(m => m.fd === 1).map(m => m.bytes)).toString(
            'latin1',
        );
        assert.equal(trimmed(out), example_lines.join('\n'));
    },

    // The page ships every notice that the code it bundles carries: each package's licence, and
    // each copyright line of the code inside it, in its "about and licences".
    async EveryNoticeOfTheBundledCodeIsShipped() {
        const page = readFileSync(page_path, 'utf8');
        const shown = page
            .slice(page.indexOf('<pre>'), page.indexOf('</pre>'))
            .replace(/&lt;/g, '<')
            .replace(/&gt;/g, '>')
            .replace(/&amp;/g, '&');
        for (const [dir, bundle] of [
            ['@xterm/xterm', 'lib/xterm.mjs'],
            ['@xterm/addon-fit', 'lib/addon-fit.mjs'],
        ]) {
            const licence = readFileSync(join(node_modules, dir, 'LICENSE'), 'utf8').trim();
            assert.ok(shown.includes(licence), `the licence of ${dir}`);
            const lines = readFileSync(join(node_modules, dir, bundle), 'utf8').match(
                /Copyright[^\n*]*/g,
            );
            assert.ok(lines.length > 0);
            for (const line of lines) assert.ok(shown.includes(line.trim()), `${dir}: ${line}`);
        }
    },

    // The page's own modules without a browser: the line discipline, the endings in words, the
    // reading of the output and its words, the arrangement of the page, and the clocks.
    async PageUnitsAlone() {
        const { LineDiscipline } = await import('./line_discipline.js');
        const { ending_in_words } = await import('./endings.js');
        const { read_output, output_reader } = await import('./output_reader.js');
        const { event_in_words, waiting_in_words, score_in_words } =
            await import('./status_words.js');
        const { arrange } = await import('./layout.js');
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
        d.type('xy');
        d.erase_line(); // a key's own line in place of what was typed
        d.type('c3\r');
        assert.deepEqual(lines, ['f4\n', 'zz', null, 'ab\n', 'c3\n']);
        assert.equal(echoed.join(''), 'f5\b \b4\r\nzzab\r\nxy\b \b\b \bc3\r\n');
        assert.equal(ending_in_words(0, '...drow\n'), 'the game is over');
        assert.equal(ending_in_words(0, '...black> '), 'you quit the game');
        assert.equal(ending_in_words(2, ''), 'the input ended before the game did');
        assert.match(ending_in_words(255, ''), /internal error/);
        assert.match(ending_in_words(7, ''), /internal error/);

        // The example's output as the program writes it: the blanks at the ends of lines, which
        // the README's block drops, given back.
        const output = example_lines.map(l => (/^you can put|>$/.test(l) ? l + ' ' : l)).join('\n');
        const after_f4 = output.slice(0, output.indexOf("can't put64"));
        const f4 = { kind: 'move', side: 'black', square: 'f4', turned: ['e4'], forced: false };
        assert.deepEqual(read_output(after_f4), {
            levels: { black: 0, white: 0 },
            cells: 'n'.repeat(27) + 'bbb' + 'n'.repeat(5) + 'wb' + 'n'.repeat(27),
            score: { black: 4, white: 1 },
            events: [f4],
            last_move: f4,
            asking: 'white',
            playable: ['d3', 'f3', 'f5'],
            thinking: null,
        });
        // A refused entry leaves the last move as it was.
        const refused = read_output(output);
        assert.deepEqual([refused.last_move, refused.playable], [f4, ['d3', 'f3', 'f5']]);
        assert.deepEqual(refused.events.at(-1), { kind: 'refused', square: null });
        assert.equal(read_output(first_prompt).asking, 'black level');
        // A computer side to move is thinking until its move is written, its prompt and scores
        // or not; no square is playable meanwhile.
        const computer = after_f4.replace('black=0,white=0', 'black=0,white=3');
        for (const shown of [
            computer.slice(0, computer.indexOf('you can put d3')),
            computer,
            computer + '12 -3 sp=1',
        ])
            assert.deepEqual(
                (({ asking, playable, thinking }) => [asking, playable, thinking])(
                    read_output(shown),
                ),
                [null, [], 'white'],
                shown.slice(-40),
            );

        // Boards made up for what the example has not: a pass, a move made for the only square
        // left, level 3's scores before a move, and the result.
        const board = cells =>
            '  a b c d e f g h\n' +
            [...Array(8)]
                .map((_, r) => `${r + 1} ${[...cells.slice(8 * r, 8 * r + 8)].join(' ')}\n`)
                .join('');
        const start = 'w'.repeat(8) + 'b'.repeat(8) + 'n'.repeat(48);
        const after_a3 = 'w'.repeat(17) + 'n'.repeat(47);
        const after_b3 = 'w'.repeat(9) + 'b' + 'w'.repeat(7) + 'b' + 'n'.repeat(46);
        const game =
            '\nblack=0,white=3\n' +
            board(start) +
            'pass\n' +
            board(start) +
            'you can put a3 b3 \nwihte> 12 -3 sp=1you put a3.\n' +
            board(after_a3) +
            'you put b3.\n' +
            board(after_b3) +
            'drow\n';
        // After a person's pass the computer's side is to move, and thinking.
        assert.equal(read_output(game.slice(0, game.indexOf('you can put'))).thinking, 'white');
        const read = read_output(game);
        assert.deepEqual(
            read.events.map(e => event_in_words(e, read.score)),
            [
                'black passes',
                'white put a3, turning a2, b2, c2, d2, e2, f2, g2 and h2',
                "black's only square, b3, played for it, turning b2",
                `a draw, ${read.score.black} to ${read.score.white}`,
            ],
        );
        assert.deepEqual([read.asking, read.thinking], [null, null]); // the game is over
        // Read as it grows, a character at a time (a board comes in nine writes, a line may come
        // in two), the output reads at every point as it does read whole.
        for (const whole of [output, game]) {
            const grown = output_reader();
            for (let end = 0; end <= whole.length; ++end) {
                const part = whole.slice(0, end);
                assert.deepEqual(grown(part), read_output(part), part.slice(-40));
            }
        }
        assert.equal(
            event_in_words({ kind: 'result', winner: 'white' }, { black: 27, white: 37 }),
            'white won, 37 to 27',
        );
        assert.equal(event_in_words({ kind: 'refused', square: 'd4' }), "can't put on d4");
        assert.equal(score_in_words({ black: 12, white: 9 }), 'black 12, white 9');
        assert.equal(
            waiting_in_words({ asking: 'white level' }),
            "white's level: 0 for a person, 1 to 3 for the computer",
        );
        assert.equal(waiting_in_words({ thinking: 'black' }), 'black is thinking');

        // Every screen: squares a thumb can take on the smallest phone, the board 60 % of a
        // tablet's shorter side, and a terminal beside the board only where it is 240 pixels
        // wide (below it elsewhere), whatever the size.
        const fixed = 2 * 2 + 187.5 + 14; // the padding, the controls, the gaps
        for (const [width, height, arrangement] of [
            [320, 568, 'column'],
            [390, 844, 'column'],
            [768, 1024, 'column'],
            [1024, 1366, 'column'],
            [1024, 768, 'beside'],
            [1366, 1024, 'beside'],
            [1280, 800, 'beside'],
            [844, 390, 'beside'],
            [640, 400, 'below'],
            [740, 360, 'below'],
        ]) {
            const a = arrange(width, height);
            const board = 12 + 8 * a.square + 8 * a.gap;
            assert.equal(a.arrangement, arrangement, `${width}x${height}`);
            assert.ok(a.square >= 36, `${a.square} px squares at ${width}x${height}`);
            if (Math.min(width, height) >= 768)
                assert.ok(
                    board >= 0.6 * Math.min(width, height),
                    `a ${board} px board at ${width}x${height}`,
                );
            if (arrangement === 'beside')
                assert.ok(
                    width - board - fixed >= 240,
                    `the terminal beside at ${width}x${height}`,
                );
            else assert.ok(board <= width - 4, `the board wider than ${width}`);
        }

        // The program's seed is the wall clock's seconds, as at a console; its other clock goes
        // on as the time does.
        const seconds = Number(clock_ns(0) / 1000000000n);
        assert.ok(Math.abs(seconds - Date.now() / 1000) < 2, `the wall clock says ${seconds}`);
        const [first, wall] = [clock_ns(1), Date.now()];
        while (Date.now() < wall + 20);
        const passed = Number(clock_ns(1) - first) / 1e6;
        assert.ok(passed >= 15 && passed < 1000, `the monotonic clock moved ${passed} ms in 20`);
    },
};

await run_cases({ every_engine, Chromium: in_chromium, Node: in_node });
