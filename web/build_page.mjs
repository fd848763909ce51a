// Writes the page: one self-contained HTML file that plays the WebAssembly module, with the
// terminal widget and its fit add-on, the page's own modules, the module (gzip, base64) and the
// licences inside it, in one script that the content security policy allows by its hash. The
// same inputs give the same bytes.
// With `hosted`, the page is the index.html of a folder for a web server: it links its manifest
// and icons, and registers its service worker (build_folder.mjs), which keeps it for use offline
// (offline.js), saying under the status line when it cannot.
// Usage: node build_page.mjs MODULE.wasm NODE_MODULES LICENSE VERSION ICON.png PAGE_MODULES
//        WORKER_MODULES OUTPUT.html [hosted]
// where PAGE_MODULES and WORKER_MODULES list the page's modules and its worker's, by comma, in
// the order the script holds them (the hosted page's with offline.js).
import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

const [
    module_path,
    node_modules,
    licence_path,
    version,
    icon_path,
    page_list,
    worker_list,
    output,
    form,
] = process.argv.slice(2);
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

// The page's modules in one script: their imports of one another are the names they share. A
// module that imports one not listed with it is refused: the page would be without it.
const joined = list => {
    const names = list.split(',');
    return names
        .map(name => {
            const source = read(join(here, name));
            for (const [, wanted] of source.matchAll(
                /^import [^;]* from '\.\/([a-z0-9_]+\.js)';$/gm,
            ))
                if (!names.includes(wanted))
                    throw new Error(`${name} imports ${wanted}, which is not listed with it`);
            return source
                .replace(/^import [^;]* from '\.\/[a-z0-9_]+\.js';\n/gm, '')
                .replace(/^export /gm, '');
        })
        .join('\n');
};
const page_modules = joined(page_list);
// The worker's script: the module's system and the worker's glue, as text for a Blob.
const worker_js = '"use strict";\n' + joined(worker_list);

const module_base64 = gzipSync(readFileSync(module_path), { level: 9 }).toString('base64');
// All of it inside one function, so that the page leaves nothing in the window's global scope.
const script = `
"use strict";
(() => {
${as_script(join(xterm_dir, 'lib/xterm.mjs'), 'Terminal')}
${as_script(join(fit_dir, 'lib/addon-fit.mjs'), 'FitAddon')}
${page_modules}
// Served over the web with its manifest (the hosted folder), the page keeps its files for use
// offline, and says under the status line when it cannot; opened from disk it plays as it is.
${
    hosted
        ? `keep_for_offline().then(reason => {
    const said = document.getElementById('offline');
    said.textContent = reason ? cannot_keep_words(reason) : '';
    said.hidden = !reason;
});`
        : ''
}
start_page({ Terminal, FitAddon, packed: ${JSON.stringify(module_base64)},
             worker_source: ${JSON.stringify(worker_js)} });
})();
`.replace(/<\/script/gi, '<\\/script'); // nothing inside the script may close it

// What the page may load and run: its one script (by its hash), the module it compiles, the
// worker made from a Blob, its own inline styles, its icon, and hosted, its manifest, icons and
// service worker from its own site; nothing from anywhere else, and no request of the page's own
// (connect-src). (The one file's icon is inside it: without one a browser asks the page's server
// for /favicon.ico, which the policy refuses.) Hosted, the manifest is allowed by default-src,
// since manifest-src is a directive that not every engine knows (WebKit says so in its console).
const hash = createHash('sha256').update(script, 'utf8').digest('base64');
const policy = [
    hosted ? `default-src 'self'` : `default-src 'none'`,
    `script-src 'sha256-${hash}' 'wasm-unsafe-eval'`,
    `style-src 'unsafe-inline'`,
    hosted ? `worker-src blob: 'self'` : `worker-src blob:`,
    ...(hosted ? [`connect-src 'none'`] : [`img-src data:`]),
    `base-uri 'none'`,
    `form-action 'none'`,
].join('; ');
const head_links = hosted
    ? [
          // What the service worker knows the game's page by (service_worker.js).
          '<meta name="application-name" content="reversi">',
          '<link rel="manifest" href="manifest.webmanifest">',
          '<link rel="icon" href="favicon.png" sizes="32x32" type="image/png">',
          '<link rel="apple-touch-icon" href="apple-touch-icon.png">',
          '<meta name="theme-color" content="#1e1e1e">',
          '',
      ].join('\n')
    : `<link rel="icon" href="data:image/png;base64,${readFileSync(icon_path).toString('base64')}" ` +
      'sizes="32x32" type="image/png">\n';

const html_text = s => s.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
// The board as a grid: a row of column letters, then each row's number and its eight square
// keys, a1 first. One key at a time is a Tab stop (board_view.js moves it).
const cell = (role, text) => `<span class="label" role="${role}">${text}</span>`;
let squares =
    '<div role="row"><span></span>' +
    [...'abcdefgh'].map(c => cell('columnheader', c)).join('') +
    '</div>';
for (let row = 1; row <= 8; ++row) {
    squares += `\n<div role="row">${cell('rowheader', row)}`;
    for (const column of 'abcdefgh')
        squares +=
            `<span role="gridcell"><button class="square" data-keys="${column}${row}&#13;" ` +
            `data-stone="empty" aria-label="${column}${row}, empty" aria-disabled="true" ` +
            `tabindex="${column === 'a' && row === 1 ? 0 : -1}"></button></span>`;
    squares += '</div>';
}
// Each package's licence, and every notice its bundled code carries (the copyright lines of the
// code it took in), as the licences ask.
const notices = path =>
    (read(path).match(/\/\*[^]*?\*\//g) || [])
        .filter(comment => /copyright|@license/i.test(comment))
        .map(comment =>
            comment
                .replace(/^\/\*[*!-]*|[*-]*\*\/$/g, '')
                .replace(/^ *\* ?/gm, '')
                .trim(),
        );
const licences = [
    `reversi ${version}\n\n${read(licence_path)}`,
    ...[
        [xterm_dir, 'lib/xterm.mjs'],
        [fit_dir, 'lib/addon-fit.mjs'],
    ].map(([dir, bundle]) => {
        const about = JSON.parse(read(join(dir, 'package.json')));
        return [
            `${about.name} ${about.version}`,
            read(join(dir, 'LICENSE')),
            `The notices in its code:`,
            ...notices(join(dir, bundle)),
        ].join('\n\n');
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
