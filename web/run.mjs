// Runs a WASI command module, the program built for WebAssembly, under Node.js as a native
// program runs: its standard streams are this process's, byte for byte, and its exit status is
// this process's.
// Usage: node web/run.mjs MODULE.wasm [ARGUMENT ...]
import { readFileSync, readSync } from 'node:fs';
import { basename } from 'node:path';

// node:wasi warns on standard error that it is experimental; the program's standard error is
// its own.
const emitWarning = process.emitWarning;
process.emitWarning = (warning, ...rest) => {
    if (!String(warning).includes('WASI')) emitWarning.call(process, warning, ...rest);
};
const { WASI } = await import('node:wasi');

const [path, ...args] = process.argv.slice(2);
const wasi = new WASI({ version: 'preview1', args: [basename(path, '.wasm'), ...args], env: {},
                        returnOnExit: true });
const imports = wasi.getImportObject();
let memory;

// Standard input is read here, blocking: at a terminal, Node.js hands the module a standard
// input that is non-blocking and reads as empty until a line is typed.
const pause = new Int32Array(new SharedArrayBuffer(4));
const system = imports.wasi_snapshot_preview1;
const fdRead = system.fd_read;
system.fd_read = (fd, iovs, iovsLength, nread) => {
    if (fd !== 0) return fdRead(fd, iovs, iovsLength, nread);
    const view = new DataView(memory.buffer);
    let total = 0;
    for (let i = 0; i < iovsLength; ++i) {
        const base = view.getUint32(iovs + 8 * i, true);
        const length = view.getUint32(iovs + 8 * i + 4, true);
        if (length === 0) continue;
        let n;
        for (;;) {
            try {
                n = readSync(0, new Uint8Array(memory.buffer, base, length));
                break;
            } catch (error) {
                if (error.code === 'EAGAIN') Atomics.wait(pause, 0, 0, 10);
                else if (error.code === 'EOF') { n = 0; break; }
                else return 29;  // EIO
            }
        }
        total += n;
        if (n < length) break;  // what there was; the reader asks again for more
    }
    new DataView(memory.buffer).setUint32(nread, total, true);
    return 0;
};

const module = await WebAssembly.compile(readFileSync(path));
const instance = await WebAssembly.instantiate(module, imports);
memory = instance.exports.memory;
process.exitCode = wasi.start(instance);
