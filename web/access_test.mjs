// The page for every player: from the keyboard alone, drawn as its keys are named in each scheme
// and in forced colours, with nothing that axe-core finds, with every failure said, and with
// nothing in the window for its tests. Each case is one test (test_cases.mjs), run with the
// arguments of page_test_kit.mjs.
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { open_browser } from './browsers.mjs';
import {
    check_transcript,
    drawn_unlike_named,
    file_url,
    low_contrast,
    node_modules,
    open,
    phone,
} from './page_test_kit.mjs';
import { first_prompt } from './page_session.mjs';
import { decode } from './png_pixels.mjs';
import { run_cases } from './test_cases.mjs';

const keys_play = s =>
    s.until(
        () =>
            s.evaluate(
                () =>
                    document.querySelector('#board .square').getAttribute('aria-disabled') ===
                    'false',
            ),
        'the square keys to play',
    );

// What has the focus, as a screen reader names it.
const focused = s =>
    s.evaluate(() => {
        const e = document.activeElement;
        if (!e || e === document.body) return 'the page';
        if (e.closest('#terminal')) return 'the terminal';
        return e.getAttribute('aria-label') || e.textContent.trim();
    });

// What Tab reaches from the status line, in order, once round the page (the terminal, which
// takes Tab for itself when it must, may come twice).
async function tab_stops(s) {
    await s.click('#status');
    const reached = [];
    for (let tabs = 0; tabs < 30; ++tabs) {
        await s.browser.press('Tab');
        const now = await focused(s);
        if (reached.includes(now) && now !== 'the terminal') break;
        reached.push(now);
    }
    return reached;
}

// A game of two people at white's first prompt, after black's f4: on the board then a plain stone
// of each colour, a stone just turned, the last move, and squares playable and not.
async function at_whites_first_move(s) {
    await s.click('0');
    await s.click('0');
    await keys_play(s);
    await s.click('f4');
    await s.until(async () => /wihte> $/.test(await s.transcript()), "white's prompt");
    await keys_play(s);
}

async function expect_drawn_as_named(s, what) {
    assert.deepEqual(await drawn_unlike_named(s), [], `${what}: the board as drawn`);
}

const every_engine = {
    // Each square drawn as it is named: the stones, the marks of the playable squares, the last
    // move and the stones it turned, mid-game and, once the game is over, no mark of a square to
    // play.
    async DrawnAsNamed(engine) {
        const s = await open(engine);
        await at_whites_first_move(s);
        await expect_drawn_as_named(s, 'mid-game');
        await s.browser.type(':q\r', 0);
        await s.ended();
        assert.ok((await s.square_names()).every(n => !n.includes('you can put')));
        await expect_drawn_as_named(s, 'after :q');
        await s.close();
    },

    // The page leaves nothing in the window's global scope: the names there are those of a page
    // of its engine with nothing in it.
    async NothingLeftInTheWindow(engine) {
        const s = await open(engine);
        const names = () => s.evaluate(() => Object.getOwnPropertyNames(window).sort());
        // (Minus what this session keeps there itself: page_session.mjs's watch of the end.)
        const page = (await names()).filter(n => !['end_watcher', 'text_at_end'].includes(n));
        // (A page of its own kind, from disk: a secure context, as the page is.)
        const blank = join(mkdtempSync(join(tmpdir(), 'reversi-blank-')), 'blank.html');
        writeFileSync(blank, '<!DOCTYPE html><title>blank</title>');
        await s.browser.goto(pathToFileURL(blank).href);
        const plain = await names();
        assert.deepEqual(
            page.filter(n => !plain.includes(n)),
            [],
            'names the page leaves in the window',
        );
        await s.browser.close();
    },
};

const in_chromium = {
    // From the keyboard alone: the board is one Tab stop, the first level key the second; the
    // arrows, Home and End move among the squares; Enter on a square plays it when nothing is
    // typed on the line, and ends the line when something is (0 and Enter with a square focused
    // answer 0); Space plays a square too; Tab leaves the terminal, and every control is reached;
    // a system shortcut (Cmd with a letter) types nothing; Enter on a level key types its line in
    // place of what was typed, and leaves the focus there; after the end, Enter on a square starts
    // a new game, as it does elsewhere.
    async KeyboardAlone() {
        const s = await open('Chromium');
        await s.browser.press('Tab');
        assert.equal(await focused(s), 'a1, empty');
        await s.browser.press('Tab');
        assert.equal(await focused(s), '0, a person');
        await s.browser.press('Shift+Tab');
        assert.equal(await focused(s), 'a1, empty');
        for (const [key, square] of [
            ['ArrowRight', 'b1'],
            ['ArrowDown', 'b2'],
            ['End', 'h2'],
            ['ArrowRight', 'h2'],
            ['Home', 'a2'],
            ['ArrowLeft', 'a2'],
            ['ArrowUp', 'a1'],
            ['Control+End', 'h8'],
            ['Control+Home', 'a1'],
        ]) {
            await s.browser.press(key);
            assert.match(await focused(s), new RegExp(`^${square},`), `after ${key}`);
        }
        // 0 and Enter, a square focused: black's level is 0, and the program asks for white's.
        await s.browser.type('0', 0);
        await s.browser.press('Enter');
        await s.until(
            async () => /white ai level\(0 is human\)\.> $/.test(await s.transcript()),
            "white's level",
        );
        // Cmd-A types nothing: the 0 typed after it is all the line has.
        await s.browser.press('Meta+a');
        await s.browser.type('0', 0);
        await s.until(async () => (await s.text()).endsWith('0'), 'the 0 typed');
        assert.match(await s.text(), /white ai level\(0 is human\)\.> 0$/);
        await s.browser.press('Tab'); // the level key 0, which Enter presses and keeps the focus on
        await s.browser.press('Enter');
        await keys_play(s); // (the level keys inactive now, the focus still on the one pressed)
        assert.equal(await focused(s), '0, a person');
        // To f4 by the arrows, and Enter plays it; to d3 (white's), and Space plays it.
        await s.browser.press('Shift+Tab');
        await s.browser.press('Control+Home');
        for (const key of [
            'ArrowRight',
            'ArrowRight',
            'ArrowRight',
            'ArrowRight',
            'ArrowRight',
            'ArrowDown',
            'ArrowDown',
            'ArrowDown',
        ])
            await s.browser.press(key);
        assert.match(await focused(s), /^f4, empty, you can put here/);
        await s.browser.press('Enter');
        await s.until(async () => /wihte> $/.test(await s.transcript()), "white's prompt");
        await keys_play(s);
        for (const key of ['ArrowUp', 'ArrowLeft', 'ArrowLeft']) await s.browser.press(key);
        assert.match(await focused(s), /^d3, empty, you can put here/);
        await s.browser.press(' ');
        await s.until(
            async () => /wihte> you put d3\.\n[^]*black> $/.test(await s.transcript()),
            'd3 played',
        );
        // Every control by Tab, the terminal among them, and out of it again.
        const reached = await tab_stops(s);
        for (const name of [
            '1, the computer, a random square',
            'Enter',
            ':q, quit',
            'Backspace',
            'new game',
            'save transcript',
            'the terminal',
            'about and licences',
        ])
            assert.ok(reached.includes(name), `Tab never reaches ${name}: ${reached.join(' / ')}`);
        assert.equal(
            reached.filter(n => /^[a-h][1-8],/.test(n)).length,
            1,
            'the board is one Tab stop',
        );
        assert.ok(
            reached.indexOf('about and licences') > reached.indexOf('the terminal'),
            'Tab stays in the terminal',
        );
        await s.browser.press('Control+D');
        await s.ended();
        check_transcript(await s.transcript(), '0\n0\nf4\nd3\n');
        // Once the end is said, Enter starts a new game with the board's square focused too.
        await s.click('#status');
        await s.browser.press('Shift+Tab');
        assert.match(await focused(s), /^d3, /);
        await s.browser.press('Enter');
        await s.until(async () => (await s.transcript()) === first_prompt, 'a new game');
        // A square clicked becomes the board's Tab stop in place of the one before.
        await s.click('h8', true);
        const stops = await tab_stops(s);
        assert.deepEqual(
            stops.filter(n => /^[a-h][1-8],/.test(n)).map(n => n.split(',')[0]),
            ['h8'],
            'the board is one Tab stop after a click',
        );
        await s.close();
    },

    // The light scheme where the system asks for it, and forced colours (a high-contrast theme):
    // every text at 4.5:1 or more in each scheme, the board drawn as named in each, the terminal
    // drawn in the page's scheme, and in forced colours the terminal's rows drawn once (its
    // accessibility tree, which lies over them, not drawn).
    async DrawnAsNamedInEveryScheme() {
        for (const options of [{ scheme: 'light' }, { scheme: 'dark' }, { forced_colors: true }]) {
            const what = JSON.stringify(options);
            const s = await open('Chromium', file_url, options);
            await at_whites_first_move(s);
            if (!options.forced_colors)
                assert.deepEqual(await low_contrast(s), [], `${what}: text below 4.5:1`);
            await expect_drawn_as_named(s, what);
            const [page, tree] = await s.evaluate(() => [
                getComputedStyle(document.body).backgroundColor,
                getComputedStyle(document.querySelector('#terminal .xterm-accessibility-tree'))
                    .color,
            ]);
            if (options.scheme === 'light')
                assert.equal(page, 'rgb(250, 250, 250)', 'the light page');
            if (options.scheme === 'dark') assert.equal(page, 'rgb(30, 30, 30)', 'the dark page');
            if (options.scheme) {
                // The terminal in the page's scheme: at its foot, below every row written, as
                // light or as dark as the page.
                const foot = await s.evaluate(() => {
                    const r = document.getElementById('terminal').getBoundingClientRect();
                    return [(r.left + 6) * devicePixelRatio, (r.bottom - 6) * devicePixelRatio];
                });
                const drawn = decode(await s.browser.screenshot()).at(...foot);
                assert.equal(
                    drawn.reduce((sum, v) => sum + v) / 3 > 128,
                    options.scheme === 'light',
                    `${what}: the terminal drawn rgb(${drawn})`,
                );
            }
            assert.equal(
                tree,
                'rgba(0, 0, 0, 0)',
                `${what}: the terminal's accessibility tree drawn`,
            );
            await s.close();
        }
    },

    // axe-core finds nothing, on a phone and on a desktop, in both schemes: at the start,
    // mid-game and at the end.
    async AxeFindsNothing() {
        const axe = readFileSync(join(node_modules, 'axe-core/axe.min.js'), 'utf8');
        const check = async (s, when) => {
            const found = await s.browser.chromium_page.evaluate(
                `${axe}; axe.run(document, { resultTypes: ['violations'] }).then(r => r.violations.map(v => v.id + ': ' + v.nodes.map(n => n.target.join(' ')).slice(0, 3).join(', ')))`,
            );
            assert.deepEqual(found, [], when);
        };
        for (const size of [phone(390, 844), { width: 1280, height: 800 }])
            for (const scheme of ['dark', 'light']) {
                const what = `${size.width}x${size.height} ${scheme}`;
                const s = await open('Chromium', file_url, { ...size, scheme });
                await check(s, `${what}, at the start`);
                await s.click('0');
                await s.click('1');
                await keys_play(s);
                await s.click('f4');
                await s.until(
                    async () => /black> $/.test(await s.transcript()),
                    "black's second prompt",
                );
                await keys_play(s);
                await check(s, `${what}, mid-game`);
                await s.click(':q');
                await s.ended();
                await check(s, `${what}, at the end`);
                await s.close();
            }
    },

    // A browser that cannot unpack the module (no DecompressionStream, as before Safari 16.4 or
    // Firefox 113), one that cannot compile it, and one with JavaScript off: each is told, in
    // plain words, why there is no game, and the first two log it; "new game" cannot start one.
    async FailuresAreSaid() {
        for (const [init, said] of [
            [
                '() => { delete window.DecompressionStream; }',
                /too old for the game: it cannot unpack the program \(DecompressionStream/,
            ],
            [
                '() => { WebAssembly.compile = () => Promise.reject(new WebAssembly.CompileError("refused here")); }',
                /could not compile the program \(refused here\)/,
            ],
        ]) {
            const b = await open_browser('Chromium', node_modules, file_url, { init });
            const status = () => b.evaluate(() => document.getElementById('status').textContent);
            await b.wait_for(
                () => document.getElementById('status').textContent !== 'starting',
                null,
                {
                    what: 'the failure said',
                },
            );
            assert.match(await status(), said);
            assert.ok(
                b.problems().some(p => said.test(p)),
                `not logged: ${b.problems()}`,
            );
            await b.evaluate(() => document.getElementById('new-game').click());
            assert.match(await status(), said);
            assert.equal(
                await b.evaluate(() =>
                    document.getElementById('new-game').getAttribute('aria-disabled'),
                ),
                'true',
            );
            await b.close();
        }
        const off = await open_browser('Chromium', node_modules, file_url, { javascript: false });
        const shown = await off.chromium_page.locator('body').innerText();
        assert.match(shown, /with JavaScript, which is turned off here/);
        await off.close();
    },
};

await run_cases({ every_engine, Chromium: in_chromium });
