// Times games of two level-3 players in the page, in headless Chromium: from the levels line to
// the result line, the longest wait between two writes of the program (a level-3 decision, made
// on the program's worker), and the longest pause of the page itself meanwhile.
// Usage: node web/page_bench.mjs PAGE.html NODE_MODULES [GAMES]
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

const [page_path, node_modules, games = '3'] = process.argv.slice(2);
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
const page = await browser.newPage();
await page.goto(pathToFileURL(page_path).href);
for (let game = 1; game <= Number(games); ++game) {
    if (game > 1) await page.click('#new-game');
    await page.waitForFunction(() => window.reversi_page?.transcript().endsWith('(0 is human).> '));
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
    await page.waitForFunction(() => window.reversi_page.status !== null, null, {
        timeout: 300000,
    });
    const pause = await page.evaluate(
        () => (clearInterval(window.bench_timer), window.bench_pause),
    );
    const { took, worst, result } = await page.evaluate(() => {
        const p = window.reversi_page,
            text = p.transcript();
        // The program writes its output at the start of each turn: the time between two writes
        // is a turn, which is the level-3 decision and the writing of the board.
        let offset = 0,
            last = null,
            start = null,
            worst = 0;
        const levels = text.indexOf('black=3,white=3');
        for (const [at, length] of p.writes) {
            offset += length;
            if (offset <= levels) continue;
            if (start === null) start = at;
            else worst = Math.max(worst, at - last);
            last = at;
        }
        return { took: last - start, worst, result: text.trimEnd().split('\n').pop() };
    });
    console.log(
        `game ${game}: ${(took / 1000).toFixed(2)} s from the levels to "${result}", ` +
            `the longest wait for the program ${worst.toFixed(1)} ms (a level-3 decision), ` +
            `the page's longest pause ${pause.toFixed(1)} ms`,
    );
}
await browser.close();
