// Times games of two level-3 players in the page, in headless Chromium, with the page told of
// one core, of two, of four and of all it has (navigator.hardwareConcurrency, from which the page
// takes the number of level 3's helper workers), the games of each count taken in turn so that
// all share the machine's ups and downs. For each count: the median time of a level-3 decision
// (from the write of the hint to that of the move, as the page receives them) and the longest,
// the longest pause between two boards, each game's time from the levels line to the result
// line, and the page's own longest pause meanwhile; then each median as a fraction of one
// core's. The median and the longest pause are given a second time as the program's worker
// wrote them: the page receives a write only once its own thread is free of what it did before
// (drawing the last board, taking the lines before it), which moves each of the page's figures
// by a few milliseconds either way.
// Usage: node web/page_bench.mjs PAGE.html NODE_MODULES [GAMES [CORES ...]]
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

const [page_path, node_modules, games = '3', ...listed] = process.argv.slice(2);
const { chromium } = await import(pathToFileURL(join(node_modules, 'playwright-core/index.mjs')));
const browser = await chromium.launch({
    executablePath:
        process.env.CHROMIUM ||
        execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim(),
    args: [
        '--disable-gpu',
        '--disable-quic',
        '--no-first-run',
        '--disable-background-networking',
        '--disable-component-update',
        '--disable-sync',
    ],
});

// What the program writes, as the page receives it: each message of the program's worker timed
// as it arrives, with its text, and as the worker posted it (on the clock both share, from
// performance.timeOrigin). The page keeps nothing for its tests; this is the benchmark's own
// watch. And the games: the program draws from the time it starts at, in seconds, which every
// worker here is told is second 1,800,000,000 + `window.bench_game`, so that game k is the same
// game with every count of cores, and on every page measured.
function watch_program() {
    window.bench_writes = [];
    window.bench_game = 1;
    const RealBlob = window.Blob;
    window.Blob = class extends RealBlob {
        constructor(parts, options) {
            const start = 1.8e12 + 1000 * window.bench_game;
            if (options && options.type === 'text/javascript')
                parts = [
                    'const bench_post = self.postMessage.bind(self);\n' +
                        'self.postMessage = (message, transfer) => {\n' +
                        '    if (message && message.fd === 1)\n' +
                        '        message.posted = performance.timeOrigin + performance.now();\n' +
                        '    return bench_post(message, transfer);\n' +
                        '};\n',
                    ...parts,
                    `\nDate.now = () => ${start} + (performance.now() % 1000);\n`,
                ];
            super(parts, options);
        }
    };
    const Real = window.Worker;
    window.Worker = class extends Real {
        set onmessage(handler) {
            const writes = window.bench_writes;
            super.onmessage = event => {
                const { data } = event;
                if (data && data.fd === 1) {
                    let text = '';
                    for (const byte of data.bytes) text += String.fromCharCode(byte);
                    writes.push([performance.now(), text, data.posted - performance.timeOrigin]);
                }
                handler(event);
            };
        }
    };
}

// A page told of `cores` cores, or of its own number with none.
async function open_page(cores) {
    const context = await browser.newContext();
    await context.addInitScript(watch_program);
    if (cores)
        await context.addInitScript(n => {
            Object.defineProperty(Navigator.prototype, 'hardwareConcurrency', { get: () => n });
        }, cores);
    const page = await context.newPage();
    await page.goto(pathToFileURL(page_path).href);
    return page;
}

const first = await open_page(0);
const all = await first.evaluate(() => navigator.hardwareConcurrency);
const counts = listed.length ? listed.map(Number) : [...new Set([1, 2, 4, all])];
const runs = [];
for (const cores of counts)
    runs.push({
        cores,
        page: cores === all ? first : await open_page(cores),
        decisions: [],
        longest: 0,
        posted: { decisions: [], longest: 0 }, // the same, as the program's worker posted them
        games: [],
        played: [], // each game's output from its levels line
    });

async function play(run, game) {
    const { page } = run;
    if (game > 1) {
        await page.evaluate(n => ((window.bench_writes.length = 0), (window.bench_game = n)), game);
        await page.click('#new-game');
    }
    await page.waitForFunction(() =>
        window.bench_writes
            .map(([, text]) => text)
            .join('')
            .endsWith('(0 is human).> '),
    );
    await page.locator('#terminal').click();
    // The page's own longest pause: how late a timer of 10 ms runs, while the game is played.
    await page.evaluate(() => {
        window.bench_pause = 0;
        let last = performance.now();
        window.bench_timer = setInterval(() => {
            const now = performance.now();
            window.bench_pause = Math.max(window.bench_pause, now - last);
            last = now;
        }, 10);
    });
    await page.keyboard.type('3\r3\r');
    await page.waitForFunction(
        () => document.getElementById('status').textContent.includes('to play again'),
        null,
        { timeout: 300000 },
    );
    const pause = await page.evaluate(
        () => (clearInterval(window.bench_timer), window.bench_pause),
    );
    const { page_side, posted, output, result } = await page.evaluate(() => {
        const writes = window.bench_writes,
            text = writes.map(([, written]) => written).join('');
        const levels = text.indexOf('black=3,white=3');
        // Each line is a write of its own. A level-3 decision is made between the write of the
        // hint and that of the prompt with the values and the move; a board starts with its
        // column letters. `clock` is where in each write its time is: 0 as the page received
        // it, 2 as the worker posted it.
        const timed = clock => {
            let offset = 0,
                last = null,
                board = null,
                start = null,
                longest = 0;
            const decisions = [];
            for (const write of writes) {
                const at = write[clock],
                    written = write[1];
                offset += written.length;
                if (offset <= levels) continue;
                if (start === null) start = at;
                if (/^(black|wihte)> /.test(written)) decisions.push(at - last);
                if (written.startsWith('  a b c')) {
                    if (board !== null) longest = Math.max(longest, at - board);
                    board = at;
                }
                last = at;
            }
            return { took: last - start, decisions, longest };
        };
        const output = text.slice(levels);
        const result = output.trimEnd().split('\n').pop();
        return { page_side: timed(0), posted: timed(2), output, result };
    });
    const { took, decisions, longest } = page_side;
    run.decisions.push(...decisions);
    run.longest = Math.max(run.longest, longest);
    run.posted.decisions.push(...posted.decisions);
    run.posted.longest = Math.max(run.posted.longest, posted.longest);
    run.played.push(output);
    run.games.push(
        `${(took / 1000).toFixed(2)} s to "${result}" (${decisions.length} decisions), ` +
            `the page's longest pause ${pause.toFixed(1)} ms`,
    );
}

for (let game = 1; game <= Number(games); ++game) for (const run of runs) await play(run, game);

const median = list => {
    const sorted = [...list].sort((a, b) => a - b),
        half = sorted.length >> 1;
    return sorted.length % 2 ? sorted[half] : (sorted[half - 1] + sorted[half]) / 2;
};
const one = runs.find(r => r.cores === 1);
// A run's median decision, as a fraction of one core's too, and its longest pause.
const figures = (of, one_of) => {
    const m = median(of.decisions);
    return (
        `${m.toFixed(1)} ms at the median` +
        (one_of ? ` (${(m / median(one_of.decisions)).toFixed(3)} of one core's)` : '') +
        `, the longest ${Math.max(...of.decisions).toFixed(1)} ms; the longest pause between ` +
        `two boards ${of.longest.toFixed(1)} ms`
    );
};
for (const run of runs) {
    const beside = one && run !== one ? one : null;
    console.log(
        `${run.cores} ${run.cores === 1 ? 'core' : 'cores'}: a level-3 decision ` +
            figures(run, beside),
    );
    console.log(
        `    as the program's worker wrote them: ${figures(run.posted, beside && beside.posted)}`,
    );
    for (const [i, game] of run.games.entries()) console.log(`    game ${i + 1}: ${game}`);
}
await browser.close();
// The same game with every count, or the figures compare different work.
for (const run of runs)
    for (const [i, game] of run.played.entries())
        if (game !== runs[0].played[i]) {
            console.log(`game ${i + 1} with ${run.cores} cores is not that with ${runs[0].cores}`);
            process.exitCode = 1;
        }
