// The page on every screen, in Chromium: phones, tablets and desktops, a page zoomed to 200 %,
// and a phone turned mid-game. Each case is one test (test_cases.mjs), run with the arguments of
// page_test_kit.mjs.
import assert from 'node:assert/strict';
import { file_url, open, phone } from './page_test_kit.mjs';
import { run_cases } from './test_cases.mjs';

// Where the page's parts are, and whether anything needs a sideways scroll.
const measured = s =>
    s.evaluate(() => {
        const box = selector => {
            const r = document.querySelector(selector).getBoundingClientRect();
            return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width };
        };
        return {
            wide: document.documentElement.scrollWidth,
            inside: document.documentElement.clientWidth,
            high: innerHeight,
            board: box('#board'),
            square: box('#board .square'),
            status: box('#status'),
            keys: box('#keys'),
            terminal: box('#terminal'),
            line_keys: [...document.querySelectorAll('[aria-label=line] button')].map(
                k => k.getBoundingClientRect().top,
            ),
        };
    });

const in_chromium = {
    // Squares a thumb can take (36 px or more on the smallest phone), the line keys on one row,
    // the board, the status and the keys on the screen, nothing that needs a sideways scroll; on
    // a tablet the board at 60 % of the shorter side or more; and the terminal either beside the
    // board at 240 px or more, or below it, as wide as the page (at 640×400, a 1280×800 screen at
    // 200 %, among others).
    async EveryScreenFits() {
        for (const [width, height, touch] of [
            [320, 568, true],
            [360, 640, true],
            [390, 844, true],
            [844, 390, true],
            [768, 1024, true],
            [1024, 768, true],
            [1024, 1366, true],
            [640, 400, false],
            [1280, 800, false],
        ]) {
            const at = `${width}x${height}`;
            const s = await open(
                'Chromium',
                file_url,
                touch ? phone(width, height) : { width, height },
            );
            const m = await measured(s);
            assert.equal(m.wide, m.inside, `a sideways scroll at ${at}`);
            assert.ok(m.square.width >= 36, `${m.square.width} px squares at ${at}`);
            assert.equal(
                new Set(m.line_keys).size,
                1,
                `the line keys on more than one row at ${at}`,
            );
            for (const part of ['board', 'status', 'keys'])
                assert.ok(
                    m[part].bottom <= m.high && m[part].right <= m.inside,
                    `${part} off the screen at ${at}`,
                );
            if (Math.min(width, height) >= 768)
                assert.ok(
                    m.board.width >= 0.6 * Math.min(width, height),
                    `a ${m.board.width} px board at ${at}`,
                );
            const beside = m.terminal.left >= m.board.right;
            assert.ok(
                beside
                    ? m.terminal.width >= 240
                    : m.terminal.top >= m.board.bottom &&
                          m.terminal.width >= Math.min(240, width - 8),
                `the terminal at ${at}: ${JSON.stringify(m.terminal)}`,
            );
            await s.close();
        }
    },

    // A phone turned mid-game, either way, needs no sideways scroll at any moment (the page's
    // width is sampled at every frame while it turns and settles), and the terminal's columns
    // fit its new box.
    async TurningAPhoneNeverOverflows() {
        const s = await open('Chromium', file_url, phone(390, 844));
        await s.tap('0');
        await s.tap('0');
        await s.browser.type('f4\rd3\rc3\r', 0);
        await s.until(
            async () => (await s.transcript()).split('you put').length > 3,
            'three moves',
        );
        const page = s.browser.chromium_page;
        for (const [width, height] of [
            [844, 390],
            [390, 844],
            [844, 390],
        ]) {
            await s.evaluate(() => {
                window.widest = 0;
                const sample = () => {
                    const root = document.documentElement;
                    window.widest = Math.max(window.widest, root.scrollWidth - root.clientWidth);
                    window.sampling = requestAnimationFrame(sample);
                };
                sample();
            });
            await page.setViewportSize({ width, height });
            await page.waitForTimeout(500);
            const over = await s.evaluate(
                () => (cancelAnimationFrame(window.sampling), window.widest),
            );
            assert.equal(
                over,
                0,
                `${over} px wider than the screen while it turned to ${width}x${height}`,
            );
            // The terminal's columns fit its box again: none cut off, and no more room to spare
            // than a column and a scroll bar.
            const [screen, box, column] = await s.evaluate(() => {
                const measure = document.querySelector('#terminal .xterm-char-measure-element');
                return [
                    document.querySelector('#terminal .xterm-screen').getBoundingClientRect().width,
                    document.getElementById('terminal').clientWidth,
                    measure.getBoundingClientRect().width / measure.textContent.length,
                ];
            });
            assert.ok(
                screen <= box && box - screen < column + 20,
                `a terminal ${screen} px wide in a box of ${box} px at ${width}x${height}`,
            );
        }
        await s.close();
    },
};

await run_cases({ Chromium: in_chromium });
