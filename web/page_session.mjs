// The page as a person (or a screen reader) reads and uses it, in any engine of browsers.mjs:
// the terminal's rows as drawn, the status line, the square keys by their names, the transcript
// as "save transcript" gives it; keys pressed by their names, tapped or clicked where they are
// drawn. Nothing here reads the page's own variables: the page keeps none for its tests.
import assert from 'node:assert/strict';
import { open_browser } from './browsers.mjs';

export const first_prompt = 'input black ai level(0 is human).> ';

// The bytes that "save transcript" would download, as a Latin-1 string: the Blob it makes is
// read as it is handed to the download, which is then not made.
function saved_in_page() {
    return new Promise(resolve => {
        const create = URL.createObjectURL,
            click = HTMLAnchorElement.prototype.click;
        URL.createObjectURL = blob => {
            URL.createObjectURL = create;
            blob.arrayBuffer().then(b => {
                let text = '';
                for (const byte of new Uint8Array(b)) text += String.fromCharCode(byte);
                resolve(text);
            });
            return create.call(URL, blob);
        };
        HTMLAnchorElement.prototype.click = function () {
            HTMLAnchorElement.prototype.click = click;
        };
        document.getElementById('save').click();
    });
}

// The terminal's rows as it draws them, a line that it wrapped joined again (a row as wide as the
// terminal goes on in the next), blanks at their ends and empty rows at the end dropped.
function rows_in_page() {
    const drawn = document.querySelector('#terminal .xterm-rows');
    if (!drawn) return ''; // not yet made
    // The width of a cell, from a run of text that the terminal drew.
    const run = [...drawn.querySelectorAll('span')].find(span => span.textContent.length > 0);
    const width = run ? run.getBoundingClientRect().width / run.textContent.length : 1;
    const columns = Math.round(
        document.querySelector('#terminal .xterm-screen').clientWidth / width,
    );
    const lines = [];
    let wrapped = false;
    for (const row of document.querySelectorAll('#terminal .xterm-rows > div')) {
        const text = row.textContent.replace(/\u00a0/g, ' ');
        if (wrapped) lines[lines.length - 1] += text;
        else lines.push(text);
        wrapped = text.length >= columns;
    }
    const trimmed = lines.map(line => line.trimEnd());
    while (trimmed.length && trimmed[trimmed.length - 1] === '') trimmed.pop();
    return trimmed.join('\n');
}

// The centre of the key that a person would press for `name` (its accessible name is `name`, or
// begins with `name` and a comma: "f4, empty", "0, a person"), or of the element with the id
// `#name`, brought into view first.
function key_in_page(name) {
    const named = name.startsWith('#')
        ? [document.querySelector(name)].filter(Boolean)
        : [...document.querySelectorAll('button, [role=gridcell], summary')].filter(e => {
              const said = (e.getAttribute('aria-label') || e.textContent).trim();
              return said === name || said.startsWith(`${name},`);
          });
    if (named.length !== 1) return `${named.length} keys named "${name}"`;
    named[0].scrollIntoView({ block: 'nearest', inline: 'nearest' });
    const r = named[0].getBoundingClientRect();
    const inactive = named[0].getAttribute('aria-disabled') === 'true';
    return { x: r.left + r.width / 2, y: r.top + r.height / 2, inactive };
}

// Opens the page at `url` in `engine` (options as open_browser's) and waits for its first prompt
// (or for `options.first`, the first output of a page of another program; '' waits for none).
export async function open_page(engine, node_modules, url, options = {}) {
    const first = options.first ?? first_prompt;
    const browser = await open_browser(engine, node_modules, url, options);
    const s = {
        browser,
        engine,
        evaluate: (fn, arg) => browser.evaluate(fn, arg),
        transcript: () => browser.evaluate(saved_in_page),
        text: () => browser.evaluate(rows_in_page),
        status_line: () => browser.evaluate(() => document.getElementById('status').textContent),
        score_line: () => browser.evaluate(() => document.getElementById('score').textContent),
        // Until `predicate()` (in this process, over what the page shows) holds; a minute is
        // only what a page that hangs is given (a machine of two cores runs eight browsers).
        async until(predicate, what, timeout = 60000) {
            const end = Date.now() + timeout;
            while (!(await predicate())) {
                if (Date.now() > end)
                    throw new Error(`${engine}: ${timeout} ms waiting for ${what}`);
                await new Promise(resolve => setTimeout(resolve, 50));
            }
        },
        shows: (text, timeout) =>
            s.until(
                async () => (await s.text()).includes(text.trimEnd()),
                `the terminal to show "${text}"`,
                timeout,
            ),
        // Until the output ends at a prompt, the n-th of the game.
        prompt: n =>
            s.until(async () => {
                const t = await s.transcript();
                return t.endsWith('> ') && t.split('> ').length - 1 === n;
            }, `prompt ${n}`),
        // Until the status line says how the game ended, and (the end is said only once the
        // terminal shows every byte written before it) the terminal showed then what it shows
        // now.
        async ended(timeout = 60000) {
            await s.until(
                async () => (await s.status_line()).includes('to play again'),
                'the end of the game',
                timeout,
            );
            const at_end = await browser.evaluate(() => window.text_at_end);
            assert.equal(at_end, await s.text(), 'the end was said before the terminal showed it');
            await s.watch_end();
        },
        // How the game ended, in the status line's words.
        ending: async () => (await s.status_line()).split(': press Enter')[0].split('. ').pop(),
        // The square keys' names, a1 first, as a screen reader has them.
        square_names: () =>
            browser.evaluate(() =>
                [...document.querySelectorAll('#board .square')].map(k =>
                    k.getAttribute('aria-label'),
                ),
            ),
        // Presses a key as a person does who waits to see it active (`at_once` presses it as it
        // is, as one who taps without looking).
        async press_key(name, how = 'click', at_once = false) {
            if (!at_once)
                await s.until(async () => {
                    const at = await browser.evaluate(key_in_page, name);
                    return typeof at === 'string' || !at.inactive;
                }, `${name} to be active`);
            const at = await browser.evaluate(key_in_page, name);
            if (typeof at === 'string') throw new Error(at);
            await (how === 'tap' ? browser.tap(at.x, at.y) : browser.click(at.x, at.y));
        },
        click: (name, at_once) => s.press_key(name, 'click', at_once),
        tap: (name, at_once) => s.press_key(name, 'tap', at_once),
        // The terminal's rows at the moment the status line first says how a game ended, kept by
        // an observer of the status line (made again after each load; given as its source, which
        // holds rows_in_page's).
        watch_end: () =>
            browser.evaluate(`() => {
                const rows = ${rows_in_page};
                const status = document.getElementById('status');
                window.text_at_end = undefined;
                if (window.end_watcher) window.end_watcher.disconnect();
                window.end_watcher = new MutationObserver(() => {
                    if (status.textContent.includes('to play again') && window.text_at_end === undefined)
                        window.text_at_end = rows();
                });
                window.end_watcher.observe(status, { childList: true, characterData: true, subtree: true });
            }`),
        async reload() {
            await browser.reload();
            await s.shows(first);
            await s.watch_end();
        },
        // Opens the page at another address (or the same one again, as a new visit).
        async goto(url) {
            await browser.goto(url);
            await s.shows(first);
            await s.watch_end();
        },
        // Closes the browser; the page must have logged nothing but what `logged` matches, and
        // something for each of those.
        async close(logged = []) {
            const problems = browser.problems();
            for (const expected of logged)
                assert.ok(
                    problems.some(p => expected.test(p)),
                    `nothing logged like ${expected}: ${problems}`,
                );
            assert.deepEqual(
                problems.filter(p => !logged.some(expected => expected.test(p))),
                [],
                `errors or warnings of the page in ${engine}`,
            );
            await browser.close();
        },
    };
    await s.shows(first);
    await s.watch_end();
    return s;
}
