// What the page's tests share: their arguments, the README's example, the transcript checker,
// the square keys' names as the tests read them from the output on their own, and whole games
// played as a person plays them. A test script is run as
// node SCRIPT CASE PAGE.html NODE_MODULES CHECK_TRANSCRIPT SMALL_STACK_PAGE.html MODULE WEB
// where CHECK_TRANSCRIPT is the transcript checker (tests/check_transcript_main.cpp), the
// small-stack page is the page of a module that traps at a level-3 decision, MODULE is the
// page's module (after Asyncify) and WEB the page's folder for a web server.
import { spawnSync } from 'node:child_process';
import { readFileSync, writeFileSync, mkdtempSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { basename, dirname, join } from 'node:path';
import { pathToFileURL, fileURLToPath } from 'node:url';
import assert from 'node:assert/strict';
import { open_page } from './page_session.mjs';
export {
    example_answers,
    example_input,
    example_lines,
    play_example,
    screen_of,
    trimmed,
} from './example_game.mjs';
import { decode } from './png_pixels.mjs';

export const [page_path, node_modules, checker, small_stack_page, waiting_module, web_dir] =
    process.argv.slice(3);
export const here = dirname(fileURLToPath(import.meta.url));

export function check_transcript(transcript, input) {
    const dir = mkdtempSync(join(tmpdir(), 'reversi-page-'));
    writeFileSync(join(dir, 'out'), transcript, 'latin1');
    writeFileSync(join(dir, 'in'), input);
    const r = spawnSync(checker, [join(dir, 'out'), join(dir, 'in')], { encoding: 'utf8' });
    assert.equal(r.status, 0, `the transcript checker: ${r.stdout}${r.stderr}`);
}

// What the square keys must be named, as this test reads the program's output, on its own: the
// last board printed; the last "you put" and the stones that the board after it turned (those
// that changed but its own); and the hint of a person's prompt that the output ends at (black is
// the person in the games here). With the hint's squares, the last board's count of stones and
// the last move's square and turned stones.
export function names_from_output(output) {
    const lines = output.split('\n');
    const boards = [];
    lines.forEach((line, i) => {
        if (
            line === '  a b c d e f g h' &&
            lines.slice(i + 1, i + 9).every(l => /^[1-8]( [bwn]){8}$/.test(l))
        )
            boards.push(i);
    });
    assert.ok(boards.length > 0, 'no board in the output');
    const cells = at =>
        lines
            .slice(at + 1, at + 9)
            .map(l => l.slice(2).replace(/ /g, ''))
            .join('');
    const board = boards[boards.length - 1];
    const now = cells(board);
    const moved = lines.findLastIndex(l => /you put [a-h][1-8]\.$/.test(l));
    const square = moved >= 0 && /you put ([a-h][1-8])\.$/.exec(lines[moved])[1];
    const turned = [];
    const before = boards.findLast(b => b < moved),
        after = boards.find(b => b > moved);
    if (square && before !== undefined && after !== undefined)
        for (let i = 0; i < 64; ++i)
            if (cells(before)[i] !== cells(after)[i] && square_of(i) !== square)
                turned.push(square_of(i));
    const hint =
        lines.length === board + 11 &&
        lines[board + 10] === 'black> ' &&
        /^you can put (.*) $/.exec(lines[board + 9]);
    const playable = hint ? hint[1].split(' ') : [];
    const names = [];
    for (let i = 0; i < 64; ++i) {
        const name = square_of(i);
        let said = `${name}, ${{ b: 'black', w: 'white', n: 'empty' }[now[i]]}`;
        if (playable.includes(name)) said += ', you can put here';
        if (name === square) said += ', last move';
        if (turned.includes(name)) said += ', turned';
        names.push(said);
    }
    const stones = cell => now.split(cell).length - 1;
    return {
        names,
        playable,
        score: { black: stones('b'), white: stones('w') },
        last: square && { square, turned },
    };
}
const square_of = i => 'abcdefgh'[i % 8] + (Math.floor(i / 8) + 1);

export const phone = (width, height) => ({ width, height, touch: true });
export const file_url = page_path && pathToFileURL(page_path).href;
export const open = (engine, url = file_url, options = {}) =>
    open_page(engine, node_modules, url, options);

// The transcript as Chromium downloads it from "save transcript", under its name.
export async function downloaded(s) {
    const page = s.browser.chromium_page;
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save')]);
    assert.equal(download.suggestedFilename(), 'reversi-transcript.txt');
    return readFileSync(await download.path(), 'latin1');
}

// The end of the input at a move prompt, the one that `prompt` names: said in words and on the
// terminal after that prompt, and a saved transcript the checker takes for `input`.
export async function expect_input_ended(s, prompt, input) {
    await s.ended();
    assert.equal(await s.ending(), 'the input ended before the game did');
    assert.match(await s.text(), new RegExp(`${prompt}>\\s*\\ninput ended before the game did$`));
    check_transcript(await s.transcript(), input);
}

// Whether an element lies wholly inside the viewport.
export const in_viewport = (s, selector) =>
    s.evaluate(selector => {
        const r = document.querySelector(selector).getBoundingClientRect();
        return r.top >= 0 && r.left >= 0 && r.bottom <= innerHeight && r.right <= innerWidth;
    }, selector);

// The page served by a plain web server on 127.0.0.1, as a site serves a file: its address, and
// how to stop the server.
export async function serve_page() {
    const html = readFileSync(page_path);
    const name = '/' + basename(page_path);
    const server = createServer((request, response) => {
        if (request.url !== name) return response.writeHead(404).end();
        response.writeHead(200, { 'Content-Type': 'text/html' }).end(html);
    });
    await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
    return { url: `http://127.0.0.1:${server.address().port}${name}`, close: () => server.close() };
}

// A whole game against the computer's white by clicks (or taps) on the square keys alone, in
// `engine`: before each of black's moves every square key is named for the last board and hint
// the program wrote, the score shows that board's count, and the status line says the last move
// with the stones it turned. The second move tries d4, which is taken and is answered by the
// program, and keeps white's move marked and said; the status line says that d4 is refused, at
// that prompt only. At the end the result is said with the score. Returns the session, its game
// over and its transcript checked.
export async function game_by_presses(engine, white, options, press, each_move = async () => {}) {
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
        // The keys play once the program waits for the move.
        await s.until(
            () =>
                s.evaluate(
                    () =>
                        document.querySelector('#board .square').getAttribute('aria-disabled') ===
                        'false',
                ),
            'the square keys to play',
        );
        const { names, playable, score, last } = names_from_output(output);
        assert.deepEqual(
            await s.square_names(),
            names,
            `the square keys after:\n${output.slice(-300)}`,
        );
        assert.equal(await s.score_line(), `black ${score.black}, white ${score.white}`);
        const said = await s.status_line();
        if (last)
            for (const square of [last.square, ...last.turned])
                assert.match(
                    said,
                    new RegExp(`\\b${square}\\b`),
                    `${said}: the last move's ${square}`,
                );
        if (moves === 2) assert.match(said, /\bcan't put on d4\. black to move\b/, said);
        else assert.doesNotMatch(said, /can't put/, said);
        await each_move(s);
        const square = moves === 1 ? 'd4' : playable[moves % playable.length];
        await press(s, square);
        input += square + '\n';
        await s.until(async () => (await s.transcript()).length > output.length, 'an answer');
    }
    await s.ended();
    assert.equal(await s.ending(), 'the game is over');
    const transcript = await s.transcript();
    assert.match(transcript, /black> can't put27\n/);
    check_transcript(transcript, input);
    const { score } = names_from_output(transcript);
    const result = /(black won|white won|drow)\n$/.exec(transcript)[1];
    const [high, low] = [score.black, score.white].sort((a, b) => b - a);
    assert.match(
        await s.status_line(),
        new RegExp(`\\b${result === 'drow' ? 'a draw' : result}, ${high} to ${low}\\.`),
    );
    return s;
}

// The texts of the page at a contrast below 4.5:1 with what is behind them, in words.
export const low_contrast = s =>
    s.evaluate(() => {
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
            if (![...e.childNodes].some(n => n.nodeType === 3 && n.textContent.trim())) continue;
            // (an inactive control need not stand out)
            if (e.disabled || e.getAttribute('aria-disabled') === 'true') continue;
            const [a, b] = [luminance(rgb(getComputedStyle(e).color)), luminance(behind(e))];
            const ratio = (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);
            if (ratio < 4.5)
                found.push(`${e.tagName} "${e.textContent.trim()}": ${ratio.toFixed(2)}`);
        }
        return found;
    });

// What the square keys draw, as a screenshot shows it, against what they are named: stones of
// each colour and empty squares drawn each alike and each unlike the others, where a square has
// no mark; a playable mark, the last move's mark and a turned stone's ring drawn where the name
// says so and nowhere else. The problems found, in words (none: the board shows what it says).
export async function drawn_unlike_named(s) {
    const squares = await s.evaluate(() =>
        [...document.querySelectorAll('#board .square')].map(key => {
            key.scrollIntoView({ block: 'nearest' });
            const r = key.getBoundingClientRect();
            return {
                name: key.getAttribute('aria-label'),
                x: r.left + r.width / 2,
                y: r.top + r.height / 2,
                size: r.width,
            };
        }),
    );
    const ratio = await s.evaluate(() => devicePixelRatio);
    const shot = decode(await s.browser.screenshot());
    // A point right of a square's centre: a fraction of the square, less some pixels.
    const sample = (q, fraction, less = 0) =>
        shot.at((q.x + fraction * q.size - less) * ratio, q.y * ratio);
    const near = (a, b) => a.every((v, i) => Math.abs(v - b[i]) <= 24);
    const drawn = squares.map(q => ({
        ...q,
        stone: q.name.split(', ')[1],
        marks: q.name.split(', ').slice(2),
        centre: sample(q, 0),
        ring: sample(q, 0.16, 2), // inside a turned stone's ring
        body: sample(q, 0.27), // a stone, clear of every mark
        rim: sample(q, 0.39, 2.5), // just inside a stone's edge
    }));
    const problems = [];
    const plain = {};
    for (const stone of ['black', 'white', 'empty']) {
        const alike = drawn.filter(q => q.stone === stone && q.marks.length === 0);
        if (!alike.length) continue;
        plain[stone] = alike[0];
        for (const q of alike)
            if (
                !near(q.body, alike[0].body) ||
                !near(q.rim, alike[0].rim) ||
                !near(q.centre, alike[0].centre)
            )
                problems.push(`${q.name} drawn unlike ${alike[0].name}`);
    }
    const stones = Object.keys(plain);
    for (const a of stones)
        for (const b of stones)
            if (a < b && near(plain[a].body, plain[b].body) && near(plain[a].rim, plain[b].rim))
                problems.push(`${a} and ${b} squares drawn alike`);
    for (const q of drawn) {
        const like = plain[q.stone];
        if (!like) continue;
        const marked = q.marks.includes('you can put here') || q.marks.includes('last move');
        if (marked === near(q.centre, like.centre))
            problems.push(`${q.name}: ${marked ? 'no mark drawn' : 'a mark drawn'}`);
        if (q.marks.includes('turned') && near(q.ring, like.ring))
            problems.push(`${q.name}: no ring drawn`);
        if (!near(q.body, like.body))
            problems.push(`${q.name}: its stone drawn unlike ${like.name}`);
    }
    return problems;
}
