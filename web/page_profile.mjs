// Where the page's own thread spends a game of two level-3 players: Chromium's sampling profiler
// over the game, in headless Chromium, with the page told of `cores` cores (from which it takes
// the number of level 3's helper workers). Prints the time the profile covers, how much of it the
// thread was idle, and the functions that took the most time themselves ("(program)" is the
// browser's own work: style, layout, paint).
// Usage: node web/page_profile.mjs PAGE.html NODE_MODULES [CORES [FUNCTIONS]]
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

const [page_path, node_modules, cores = '1', shown = '15'] = process.argv.slice(2);
const { chromium } = await import(pathToFileURL(join(node_modules, 'playwright-core/index.mjs')));
const browser = await chromium.launch({
    executablePath:
        process.env.CHROMIUM ||
        execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim(),
    args: ['--disable-gpu', '--no-first-run', '--disable-background-networking'],
});
const context = await browser.newContext();
await context.addInitScript(n => {
    Object.defineProperty(Navigator.prototype, 'hardwareConcurrency', { get: () => n });
}, Number(cores));
const page = await context.newPage();
await page.goto(pathToFileURL(page_path).href);
const status = text =>
    page.waitForFunction(t => document.getElementById('status').textContent.includes(t), text, {
        timeout: 300000,
    });
await status("black's level");
const profiler = await context.newCDPSession(page);
await profiler.send('Profiler.enable');
await profiler.send('Profiler.setSamplingInterval', { interval: 200 });
await page.locator('#terminal').click();
await profiler.send('Profiler.start');
await page.keyboard.type('3\r3\r');
await status('to play again');
const { profile } = await profiler.send('Profiler.stop');
await browser.close();

// Each sample's time goes to the function it was taken in.
const nodes = new Map(profile.nodes.map(node => [node.id, node]));
const spent = new Map();
let whole = 0;
profile.samples.forEach((id, i) => {
    const { functionName, url, lineNumber } = nodes.get(id).callFrame;
    const name = `${functionName || '(anonymous)'} ${url.split('/').pop()}:${lineNumber + 1}`;
    const us = profile.timeDeltas[i] || 0;
    spent.set(name, (spent.get(name) || 0) + us);
    whole += us;
});
const ms = us => (us / 1000).toFixed(1);
const idle = [...spent]
    .filter(([name]) => name.startsWith('(idle)'))
    .reduce((t, [, us]) => t + us, 0);
console.log(
    `${cores} ${cores === '1' ? 'core' : 'cores'}: ${ms(whole)} ms profiled, ${ms(idle)} idle`,
);
for (const [name, us] of [...spent].sort((a, b) => b[1] - a[1]).slice(0, Number(shown)))
    console.log(`${ms(us).padStart(8)} ms  ${name}`);
