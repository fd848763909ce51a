// The three browser engines that the page's players use, driven one way: Chromium through
// playwright-core, Firefox through WebDriver BiDi (puppeteer-core, which a stock Firefox needs
// no other driver for), and WebKitGTK through WebKitWebDriver (selenium-webdriver). A test is
// written once against `open_browser` and runs in each; what only one engine can do (Chromium's
// accessibility tree, its DevTools) is reached through `chromium_page`, in Chromium's tests.
// The browsers are Debian's, found on PATH, or where $CHROMIUM, $FIREFOX, $MINIBROWSER and
// $WEBKITWEBDRIVER say; WebKitGTK draws on a display of its own (Xvfb), which is started for it.
import { execFileSync, spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join, resolve as absolute } from 'node:path';
import { pathToFileURL } from 'node:url';

export const engines = ['Chromium', 'Firefox', 'WebKit'];

// The terminal's library writes on the console when one of its own idle tasks ran over its time
// by more than 20 ms, as happens when the machine holds the page's thread (seen once, in WebKit,
// on 13 cores beside another run). That says how busy the machine was, not what the page did:
// every other warning and error of the page counts.
const terminal_overran = /\btask queue exceeded allotted deadline by \d+ms$/;

// The page's uncaught errors and the errors and warnings of its console (a warning is 'warning'
// to Playwright, 'warn' to Puppeteer), as they come.
function gather_problems(page) {
    const problems = [];
    page.on('pageerror', e => problems.push(e.message));
    page.on('console', m => {
        if (['error', 'warning', 'warn'].includes(m.type()) && !terminal_overran.test(m.text()))
            problems.push(m.text());
    });
    return problems;
}

// The processes started here (a display, WebKit's driver and its browser), each in a process
// group of its own, which is ended with this process however it ends: a failed test leaves no
// browser behind.
const owned = new Set();
process.on('exit', () => owned.forEach(end_group));
for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP']) process.on(signal, () => process.exit(1));
const end_group = child => {
    try {
        process.kill(-child.pid, 'SIGKILL');
    } catch {
        // already gone
    }
};
function spawn_owned(command, args, options) {
    const child = spawn(command, args, { ...options, detached: true });
    owned.add(child);
    return child;
}

const on_path = name =>
    execFileSync('sh', ['-c', `command -v ${name} || true`], { encoding: 'utf8' }).trim();

function found(variable, name) {
    const path = process.env[variable] || on_path(name);
    if (!path) throw new Error(`${name} is not on PATH, and $${variable} names none`);
    return path;
}

// WebKitGTK's own small browser, which WebKitWebDriver starts: in its library folder.
function minibrowser() {
    if (process.env.MINIBROWSER) return process.env.MINIBROWSER;
    for (const lib of [
        '/usr/lib',
        '/usr/libexec',
        ...readdirSync('/usr/lib').map(d => `/usr/lib/${d}`),
    ])
        for (const version of ['webkit2gtk-4.1', 'webkit2gtk-4.0', 'webkitgtk-6.0'])
            if (existsSync(join(lib, version, 'MiniBrowser')))
                return join(lib, version, 'MiniBrowser');
    throw new Error('no MiniBrowser of WebKitGTK (webkit2gtk-driver), and $MINIBROWSER names none');
}

// Chromium's flags for a machine with no network beyond its own: nothing asked of Google's
// services at start, which would be refused.
const chromium_args = [
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
];

// A free port on 127.0.0.1, for a driver that must be told one.
async function free_port() {
    const server = createServer();
    await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
    const { port } = server.address();
    await new Promise(resolve => server.close(resolve));
    return port;
}

// An X display of its own (Xvfb, which says its number once it is ready), for WebKitGTK.
async function start_display() {
    const xvfb = spawn_owned(
        found('XVFB', 'Xvfb'),
        ['-displayfd', '3', '-screen', '0', '1600x1200x24', '-nolisten', 'tcp'],
        {
            stdio: ['ignore', 'ignore', 'ignore', 'pipe'],
        },
    );
    const display = await new Promise((resolve, reject) => {
        let said = '';
        xvfb.stdio[3].on('data', data => {
            said += data;
            if (said.includes('\n')) resolve(`:${said.trim()}`);
        });
        xvfb.on('exit', status => reject(new Error(`Xvfb ended with status ${status}`)));
    });
    return { display, stop: () => end_group(xvfb) };
}

// Keys by the names the tests use ('Enter', 'ArrowLeft', 'Control+D'), for WebDriver, whose
// keys are characters of a private range.
const webdriver_keys = {
    Enter: '\uE007',
    Backspace: '\uE003',
    Tab: '\uE004',
    Shift: '\uE008',
    Control: '\uE009',
    Alt: '\uE00A',
    Escape: '\uE00C',
    ' ': '\uE00D',
    Space: '\uE00D',
    PageUp: '\uE00E',
    PageDown: '\uE00F',
    End: '\uE010',
    Home: '\uE011',
    ArrowLeft: '\uE012',
    ArrowUp: '\uE013',
    ArrowRight: '\uE014',
    ArrowDown: '\uE015',
    Meta: '\uE03D',
    ...Object.fromEntries(
        [...Array(12)].map((_, i) => [`F${i + 1}`, String.fromCharCode(0xe031 + i)]),
    ),
};

// Opens `url` in a new browser of `engine`; `click(x, y)` and `tap(x, y)` press at a point of the
// viewport, `type(text)` types key by key, `press(key)` presses one by its name, `screenshot()`
// gives the viewport as a PNG (and writes it to a path, if given one). Options: `width` and `height` of the viewport (a
// desktop's by default), `touch` (a phone's touch screen, where the engine can have one),
// `scheme` ('light' or 'dark'), `forced_colors` and `persistent` (a profile of its own, as a
// person's browser has; Chromium only), `javascript` (false to turn it off; Chromium only) and
// `init` (a function's source, run in every page before its own scripts; not in WebKit, whose
// driver cannot). The browser gathers every console error and warning and
// every uncaught error of the page, which `close` fails on.
export async function open_browser(engine, node_modules, url, options = {}) {
    const { width = 1280, height = 800 } = options;
    const opened = { Chromium: open_chromium, Firefox: open_firefox, WebKit: open_webkit }[engine];
    if (!opened) throw new Error(`no engine ${engine}`);
    const browser = await opened(node_modules, { ...options, width, height });
    browser.engine = engine;
    // `fn` is a function, or a function's source (which can hold other functions' sources: the
    // page's policy allows no eval for building them there).
    const evaluate = browser.evaluate;
    browser.evaluate = (fn, arg) =>
        typeof fn === 'string'
            ? evaluate(`(${fn})(${JSON.stringify(arg ?? null)})`)
            : evaluate(fn, arg);
    // Until fn(arg), evaluated in the page, is true; its value. A page being replaced (a reload)
    // has no context for a moment, which is waited through.
    browser.wait_for = async (fn, arg, { timeout = 60000, what = String(fn) } = {}) => {
        const until = Date.now() + timeout;
        for (;;) {
            let value;
            try {
                value = await browser.evaluate(fn, arg);
            } catch (error) {
                if (Date.now() > until) throw error;
            }
            if (value) return value;
            if (Date.now() > until) throw new Error(`${engine}: ${timeout} ms waiting for ${what}`);
            await new Promise(resolve => setTimeout(resolve, 50));
        }
    };
    await browser.goto(url);
    return browser;
}

async function open_chromium(node_modules, options) {
    const { chromium } = await import(
        pathToFileURL(join(node_modules, 'playwright-core/index.mjs'))
    );
    const context_options = {
        viewport: { width: options.width, height: options.height },
        hasTouch: !!options.touch,
        isMobile: !!options.touch,
        colorScheme: options.scheme || 'dark',
        forcedColors: options.forced_colors ? 'active' : 'none',
        javaScriptEnabled: options.javascript !== false,
    };
    const launch = { executablePath: found('CHROMIUM', 'chromium'), args: chromium_args };
    const browser = options.persistent
        ? await chromium.launchPersistentContext(mkdtempSync(join(tmpdir(), 'reversi-profile-')), {
              ...launch,
              ...context_options,
          })
        : await chromium.launch(launch);
    const context = options.persistent ? browser : await browser.newContext(context_options);
    if (options.init) await context.addInitScript(`(${options.init})()`);
    const page = context.pages()[0] || (await context.newPage());
    const problems = gather_problems(page),
        requests = [];
    context.on('request', r => requests.push(r.url()));
    return {
        chromium_page: page,
        requests: () => requests,
        goto: url => page.goto(url),
        reload: () => page.reload(),
        evaluate: (fn, arg) => page.evaluate(fn, arg),
        click: (x, y) => page.mouse.click(x, y),
        tap: (x, y) => (options.touch ? page.touchscreen.tap(x, y) : page.mouse.click(x, y)),
        type: (text, delay = 10) => page.keyboard.type(text, { delay }),
        press: key => page.keyboard.press(key),
        screenshot: path => page.screenshot({ path }),
        problems: () => problems,
        close: () => browser.close(),
    };
}

async function open_firefox(node_modules, options) {
    const puppeteer = (
        await import(
            pathToFileURL(join(node_modules, 'puppeteer-core/lib/esm/puppeteer/puppeteer-core.js'))
        )
    ).default;
    const browser = await puppeteer.launch({
        browser: 'firefox',
        executablePath: found('FIREFOX', 'firefox-esr'),
        headless: true,
        protocol: 'webDriverBiDi',
        // The driver's touch lasts as long as the machine is slow to pass it on: with eight
        // browsers on two cores, 0.3 to 2 s from touching to letting go, and Firefox takes a
        // touch held longer than 300 ms for no tap (and one of 500 ms for a press that asks for
        // the context menu), which then makes no click. A person's tap is short: the test's are
        // taken as taps however long the machine holds them.
        extraPrefsFirefox: {
            'apz.max_tap_time': 10000,
            'ui.click_hold_context_menus.delay': 10000,
        },
    });
    const page = (await browser.pages())[0] || (await browser.newPage());
    await page.setViewport({
        width: options.width,
        height: options.height,
        hasTouch: !!options.touch,
    });
    if (options.init) await page.evaluateOnNewDocument(`(${options.init})()`);
    const problems = gather_problems(page),
        requests = [];
    page.on('request', r => requests.push(r.url()));
    return {
        requests: () => requests,
        goto: url => page.goto(url),
        reload: () => page.reload(),
        evaluate: (fn, arg) => page.evaluate(fn, arg),
        click: (x, y) => page.mouse.click(x, y),
        tap: (x, y) => (options.touch ? page.touchscreen.tap(x, y) : page.mouse.click(x, y)),
        type: (text, delay = 10) => page.keyboard.type(text, { delay }),
        press: async key => {
            const keys = key === '+' ? ['+'] : key.split('+');
            for (const k of keys) await page.keyboard.down(k);
            for (const k of keys.reverse()) await page.keyboard.up(k);
        },
        screenshot: async path => Buffer.from(await page.screenshot({ path })),
        problems: () => problems,
        close: () => browser.close(),
    };
}

// WebKitWebDriver has no event for what the page logs: the tests of what WebKit logs run the
// same browser without a driver (console_of_webkit).
async function open_webkit(node_modules, options) {
    if (options.init) throw new Error('WebKitWebDriver cannot run a script before the page');
    const require = createRequire(join(absolute(node_modules), 'noop.js'));
    const { Builder, Origin } = require('selenium-webdriver');
    const x = await start_display();
    const port = await free_port();
    const driver_process = spawn_owned(
        found('WEBKITWEBDRIVER', 'WebKitWebDriver'),
        [`--port=${port}`],
        {
            stdio: 'ignore',
            env: { ...process.env, DISPLAY: x.display },
        },
    );
    let driver;
    for (let tries = 0; !driver; ++tries) {
        try {
            driver = await new Builder()
                .usingServer(`http://127.0.0.1:${port}`)
                .withCapabilities({
                    browserName: 'MiniBrowser',
                    'webkitgtk:browserOptions': { binary: minibrowser(), args: ['--automation'] },
                })
                .build();
        } catch (error) {
            if (tries > 100) throw error; // the driver is still starting
            await new Promise(resolve => setTimeout(resolve, 50));
        }
    }
    // The window holds the page and the browser's bar: sized so that the page gets the viewport.
    const window = driver.manage().window();
    await window.setRect({ width: options.width, height: options.height });
    const [inner_width, inner_height] = await driver.executeScript(
        'return [innerWidth, innerHeight]',
    );
    await window.setRect({
        width: 2 * options.width - inner_width,
        height: 2 * options.height - inner_height,
    });
    const evaluate = async (fn, arg) => {
        const result = await driver.executeAsyncScript(
            `const done = arguments[arguments.length - 1];
             Promise.resolve().then(() => (${typeof fn === 'string' ? `() => ${fn}` : fn})(arguments[0]))
                 .then(value => done({ value }), e => done({ error: String((e && e.stack) || e) }));`,
            arg === undefined ? null : arg,
        );
        if (result && 'error' in result) throw new Error(result.error);
        return result ? result.value : undefined;
    };
    // WebKitGTK's driver has no touch screen: a tap is a click there.
    const pointer = (x, y) =>
        driver
            .actions()
            .move({ x: Math.round(x), y: Math.round(y), origin: Origin.VIEWPORT })
            .click()
            .perform();
    const keys = text => [...text].map(c => (c === '\r' || c === '\n' ? webdriver_keys.Enter : c));
    return {
        goto: url => driver.get(url),
        reload: () => driver.navigate().refresh(),
        evaluate,
        click: (x, y) => pointer(x, y),
        tap: (x, y) => pointer(x, y),
        type: async (text, delay = 10) => {
            for (const key of keys(text)) {
                await driver.actions().sendKeys(key).perform();
                if (delay) await new Promise(resolve => setTimeout(resolve, delay));
            }
        },
        press: async key => {
            const parts = key === '+' ? ['+'] : key.split('+').map(k => webdriver_keys[k] || k);
            const actions = driver.actions();
            for (const k of parts) actions.keyDown(k);
            for (const k of parts.reverse()) actions.keyUp(k);
            await actions.perform();
        },
        screenshot: async path => {
            // What the page last changed, painted first: WebKit's snapshot may be of the frame
            // before (a loaded machine showed keys named playable with no mark drawn yet).
            await driver.executeAsyncScript(
                'const done = arguments[arguments.length - 1];' +
                    'requestAnimationFrame(() => requestAnimationFrame(() => done()));',
            );
            const png = Buffer.from(await driver.takeScreenshot(), 'base64');
            if (path) writeFileSync(path, png);
            return png;
        },
        problems: () => [],
        close: async () => {
            await driver.quit();
            end_group(driver_process);
            x.stop();
        },
    };
}

// What WebKitGTK logs while it opens `url` and runs it for `seconds`: its own browser run
// without a driver, which writes the console of the page on its standard output (a page under
// automation has its console kept from there). Each line it logged, the page's errors and
// warnings among them. `profile`, a folder for what the browser keeps, makes a run the same
// browser again as the run before with that folder (a new one by default).
export async function console_of_webkit(
    url,
    seconds,
    profile = mkdtempSync(join(tmpdir(), 'reversi-webkit-')),
) {
    const x = await start_display();
    const browser = spawn_owned(
        minibrowser(),
        ['--enable-write-console-messages-to-stdout=true', url],
        {
            stdio: ['ignore', 'pipe', 'pipe'],
            env: {
                ...process.env,
                DISPLAY: x.display,
                XDG_DATA_HOME: profile,
                XDG_CACHE_HOME: profile,
            },
        },
    );
    let said = '';
    browser.stdout.on('data', data => (said += data));
    browser.stderr.on('data', data => (said += data));
    await new Promise(resolve => setTimeout(resolve, seconds * 1000));
    const gone = new Promise(resolve => browser.on('exit', resolve));
    end_group(browser);
    await gone;
    x.stop();
    return said
        .split('\n')
        .filter(line => /\bCONSOLE( \w+)? (ERROR|WARN)/.test(line) && !terminal_overran.test(line));
}
