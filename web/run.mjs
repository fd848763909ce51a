// Runs a WASI command module, the program built for WebAssembly, under Node.js as a native
// program runs: its standard streams are this process's, byte for byte, and its exit status is
// this process's. A module that stops on a trap (an access out of bounds, an abort) ends with
// status 70 and a line on standard error, as a native program's crash would end it.
// Usage: node web/run.mjs MODULE.wasm [ARGUMENT ...]
//
// Written for any Node.js that runs ES modules (12 and later), without top-level await or
// `node:` imports, so that an older one gets the line below rather than a syntax error.
import { readFileSync, readSync } from 'fs';
import { basename } from 'path';

const status_trap = 70;

const node_major = Number(process.versions.node.split('.')[0]);
if (node_major < 20) {
    process.stderr.write(
        `reversi: Node.js 20 or later is needed (this is ${process.versions.node})\n`,
    );
    process.exit(2);
}

// Standard input is read here, blocking: at a terminal, Node.js hands the module a standard
// input that is non-blocking and reads as empty until a line is typed (EAGAIN), which is no end.
function blocking_read(system, memory) {
    const pause = new Int32Array(new SharedArrayBuffer(4));
    const fd_read = system.fd_read;
    return (fd, iovs, iovs_length, nread) => {
        if (fd !== 0) return fd_read(fd, iovs, iovs_length, nread);
        const view = new DataView(memory().buffer);
        let total = 0;
        for (let i = 0; i < iovs_length; ++i) {
            const base = view.getUint32(iovs + 8 * i, true);
            const length = view.getUint32(iovs + 8 * i + 4, true);
            if (length === 0) continue;
            let n;
            for (;;) {
                try {
                    n = readSync(0, new Uint8Array(memory().buffer, base, length));
                    break;
                } catch (error) {
                    if (error.code === 'EAGAIN') Atomics.wait(pause, 0, 0, 10);
                    else if (error.code === 'EOF') {
                        n = 0;
                        break;
                    } else return 29; // EIO
                }
            }
            total += n;
            if (n < length) break; // what there was; the reader asks again for more
        }
        new DataView(memory().buffer).setUint32(nread, total, true);
        return 0;
    };
}

async function main() {
    // node:wasi warns on standard error that it is experimental; the program's standard error
    // is its own.
    const emit_warning = process.emitWarning;
    process.emitWarning = (warning, ...rest) => {
        if (!String(warning).includes('WASI')) emit_warning.call(process, warning, ...rest);
    };
    const { WASI } = await import('node:wasi');

    const [path, ...args] = process.argv.slice(2);
    const wasi = new WASI({
        version: 'preview1',
        args: [basename(path, '.wasm'), ...args],
        env: {},
        returnOnExit: true,
    });
    const imports = wasi.getImportObject();
    let instance;
    const system = imports.wasi_snapshot_preview1;
    system.fd_read = blocking_read(system, () => instance.exports.memory);
    // Level 3's helpers are a page's workers: here there are none, and the module values every
    // decision itself.
    imports.reversi = { helpers: () => 0, value_tasks: () => 0 };

    instance = await WebAssembly.instantiate(
        await WebAssembly.compile(readFileSync(path)),
        imports,
    );
    try {
        process.exitCode = wasi.start(instance);
    } catch (error) {
        if (!(error instanceof WebAssembly.RuntimeError)) throw error;
        process.stderr.write(
            `reversi: internal error: the program stopped on a trap (${error.message})\n`,
        );
        process.exitCode = status_trap;
    }
}

main();
