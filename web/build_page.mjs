// Writes the page: one self-contained HTML file that plays the WebAssembly module, with the
// terminal widget and its fit add-on, the page's own modules, the module (gzip, base64) and the
// licences inside it, in one script that the content security policy allows by its hash. The
// same inputs give the same bytes.
// With `hosted`, the page is the index.html of a folder for a web server: it links its manifest
// and icons, and registers its service worker (build_folder.mjs), which keeps it for use offline.
// Usage: node build_page.mjs MODULE.wasm NODE_MODULES LICENSE VERSION OUTPUT.html [hosted]
import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

const [module_path, node_modules, licence_path, version, output, form] = process.argv.slice(2);
const hosted = form === 'hosted';
const here = dirname(fileURLToPath(import.meta.url));
const read = path => readFileSync(path, 'utf8');
const xterm_dir = join(node_modules, '@xterm/xterm'),
    fit_dir = join(node_modules, '@xterm/addon-fit');

// A package's ES module, which ends in its one export, as a plain script that gives it a name.
function as_script(path, name) {
    const source = read(path).replace(/\n\/\/# sourceMappingURL=.*\s*$/, '\n');
    const exported = new RegExp(`export\\{(\\w+) as ${name}\\};\\s*$`);
    if (!exported.test(source))
        throw new Error(`${path} no longer ends in its one export, ${name}`);
    return `const ${name} = (() => {\n${source.replace(exported, 'return $1;')}\n})();`;
}

// The page's modules in one script: their imports of one another are the names they share.
const joined = names =>
    names
        .map(name =>
            read(join(here, name))
                .replace(/^import [^;]* from '\.\/[a-z0-9_]+\.js';\n/gm, '')
                .replace(/^export /gm, ''),
        )
        .join('\n');
const page_modules = joined([
    'endings.js',
    'line_discipline.js',
    'output_reader.js',
    'board_view.js',
    'controls.js',
]);
// The worker's script: the module's system, level 3's helpers (whose own script is a function
// of helper_worker.js) and the worker's glue, as text for a Blob.
const worker_js =
    '"use strict";\n' +
    joined(['wasi_system.js', 'helper_worker.js', 'level3_helpers.js', 'program_worker.js']);

const module_base64 = gzipSync(readFileSync(module_path), { level: 9 }).toString('base64');
const script = `
"use strict";
${as_script(join(xterm_dir, 'lib/xterm.mjs'), 'Terminal')}
${as_script(join(fit_dir, 'lib/addon-fit.mjs'), 'FitAddon')}
${page_modules}
(async () => {
// Served over the web with its manifest (the hosted folder), the page keeps its files for use
// offline; opened from disk it plays as it is.
if (/^https?:$/.test(location.protocol) && document.querySelector('link[rel=manifest]') &&
    'serviceWorker' in navigator)
    navigator.serviceWorker.register('service_worker.js').catch(() => {});
const packed = Uint8Array.from(atob(${JSON.stringify(module_base64)}), c => c.charCodeAt(0));
const unpacked = new Blob([packed]).stream().pipeThrough(new DecompressionStream('gzip'));
const module = await WebAssembly.compile(await new Response(unpacked).arrayBuffer());
start_page({ Terminal, FitAddon, module, worker_source: ${JSON.stringify(worker_js)},
             terminal_box: document.getElementById('terminal'),
             squares: [...document.querySelectorAll('#board .square')],
             status_line: document.getElementById('status'),
             new_game: document.getElementById('new-game'), save: document.getElementById('save') });
})();
`.replace(/<\/script/gi, '<\\/script'); // nothing inside the script may close it

// What the page may load and run: its one script (by its hash), the module it compiles, the
// worker made from a Blob, its own inline styles, and hosted, its manifest, icons and service
// worker from its own folder; nothing from anywhere else.
const hash = createHash('sha256').update(script, 'utf8').digest('base64');
const policy = [
    `default-src 'none'`,
    `script-src 'sha256-${hash}' 'wasm-unsafe-eval'`,
    `style-src 'unsafe-inline'`,
    hosted ? `worker-src blob: 'self'` : `worker-src blob:`,
    ...(hosted ? [`manifest-src 'self'`, `img-src 'self'`] : []),
    `base-uri 'none'`,
    `form-action 'none'`,
].join('; ');
const head_links = hosted
    ? [
          '<link rel="manifest" href="manifest.webmanifest">',
          '<link rel="icon" href="favicon.png" sizes="32x32" type="image/png">',
          '<link rel="apple-touch-icon" href="apple-touch-icon.png">',
          '<meta name="theme-color" content="#1e1e1e">',
          '',
      ].join('\n')
    : '';

const html_text = s => s.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
// The board: a row of column letters, then each row's number and its eight square keys, a1 first.
let squares =
    '<span></span>' +
    [...'abcdefgh'].map(c => `<span class="label" aria-hidden="true">${c}</span>`).join('');
for (let row = 1; row <= 8; ++row) {
    squares += `\n<span class="label" aria-hidden="true">${row}</span>`;
    for (const column of 'abcdefgh')
        squares +=
            `<button class="square" data-keys="${column}${row}&#13;" data-stone="empty" ` +
            `aria-label="${column}${row}, empty"></button>`;
}
const licences = [
    `reversi ${version}\n\n${read(licence_path)}`,
    ...[xterm_dir, fit_dir].map(dir => {
        const about = JSON.parse(read(join(dir, 'package.json')));
        return `${about.name} ${about.version}\n\n${read(join(dir, 'LICENSE'))}`;
    }),
]
    .map(html_text)
    .join('\n\n');

const values = {
    POLICY: policy,
    VERSION: version,
    HEAD_LINKS: head_links,
    XTERM_CSS: read(join(xterm_dir, 'css/xterm.css')),
    SQUARES: squares,
    LICENCES: licences,
    SCRIPT: script,
};
const page = read(join(here, 'page.html')).replace(/@([A-Z_]+)@/g, (_, key) => {
    if (!(key in values)) throw new Error(`page.html: no value for @${key}@`);
    return values[key];
});
writeFileSync(output, page);
