// Writes the page: one self-contained HTML file that plays the WebAssembly module, with the
// terminal widget, the page's own modules, the module (gzip, base64) and the licences inside it.
// The same inputs give the same bytes.
// Usage: node build_page.mjs MODULE.wasm XTERM_PACKAGE_DIR LICENSE VERSION OUTPUT.html
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

const [module_path, xterm_dir, licence_path, version, output] = process.argv.slice(2);
const here = dirname(fileURLToPath(import.meta.url));
const read = path => readFileSync(path, 'utf8');

// The terminal widget's ES module as a plain script that gives its Terminal class.
const xterm_module = read(join(xterm_dir, 'lib/xterm.mjs'))
    .replace(/\n\/\/# sourceMappingURL=.*\s*$/, '\n');
const exported = /export\{(\w+) as Terminal\};\s*$/;
if (!exported.test(xterm_module)) throw new Error('xterm.mjs no longer ends in its one export');
const xterm_js = `const Terminal = (() => {\n${xterm_module.replace(exported, 'return $1;')}\n})();`;

// The page's modules in one script: their imports of one another are the names they share.
const page_modules = ['endings.js', 'line_discipline.js', 'standard_streams.js', 'controls.js']
    .map(name => read(join(here, name))
        .replace(/^import .* from '\.\/[a-z_]+\.js';\n/gm, '')
        .replace(/^export /gm, ''))
    .join('\n');
// The worker's script: the module's system and the worker's glue, as text for a Blob.
const worker_js = ['standard_streams.js', 'program_worker.js']
    .map(name => read(join(here, name))
        .replace(/^import .* from '\.\/[a-z_]+\.js';\n/gm, '')
        .replace(/^export /gm, ''))
    .join('\n');
const page_js = `(async () => {
const worker_source = ${JSON.stringify('"use strict";\n' + worker_js)};
${page_modules}
const packed = Uint8Array.from(atob(module_gzip_base64), c => c.charCodeAt(0));
const unpacked = new Blob([packed]).stream().pipeThrough(new DecompressionStream('gzip'));
const module_bytes = new Uint8Array(await new Response(unpacked).arrayBuffer());
start_page({ Terminal, module_bytes, worker_source, element: document.getElementById('terminal'),
             keys: document.getElementById('keys'), status_line: document.getElementById('status'),
             new_game: document.getElementById('new-game'), save: document.getElementById('save') });
})();`;

const html_text = s => s.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
let squares = '';
for (let row = 1; row <= 8; ++row)
    for (const column of 'abcdefgh')
        squares += `<button data-keys="${column}${row}&#13;">${column}${row}</button>`;
const licences = [
    `reversi ${version}\n\n${read(licence_path)}`,
    `The terminal: @xterm/xterm ${JSON.parse(read(join(xterm_dir, 'package.json'))).version}\n\n` +
        read(join(xterm_dir, 'LICENSE')),
].map(html_text).join('\n\n');

const values = {
    VERSION: version,
    XTERM_CSS: read(join(xterm_dir, 'css/xterm.css')),
    SQUARES: squares,
    LICENCES: licences,
    MODULE: gzipSync(readFileSync(module_path), { level: 9 }).toString('base64'),
    // Nothing inside the script may close it.
    XTERM_JS: xterm_js.replace(/<\/script/gi, '<\\/script'),
    PAGE_JS: page_js.replace(/<\/script/gi, '<\\/script'),
};
const page = read(join(here, 'page.html')).replace(/@([A-Z_]+)@/g, (_, key) => {
    if (!(key in values)) throw new Error(`page.html: no value for @${key}@`);
    return values[key];
});
writeFileSync(output, page);
