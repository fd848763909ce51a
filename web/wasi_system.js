// The module's system on the page's worker: the nine calls of WebAssembly's system interface
// (WASI) that the program imports, over the page's terminal, the program's own two calls that
// hand level 3's tasks to helper workers, and the driver that lets its reads and its helpers
// wait. Reading standard input must wait for the person, and a worker that waits for a message
// cannot block: the module is transformed by Binaryen's Asyncify, which lets a read unwind the
// module's stack, and wind it up again where it was once the input is there; the same for the
// values of the helpers.

const ESPIPE = 70,
    EBADF = 8;

class Exit {
    constructor(status) {
        this.status = status;
    }
}

// The system's clocks, in nanoseconds: the wall clock (0), which seeds the program's random
// choices as the time does at a console, and the monotonic clock (1).
export function clock_ns(id) {
    return BigInt(Math.round((id === 0 ? Date.now() : performance.now()) * 1e6));
}

// Without helpers, the program values its decisions itself.
const no_helpers = { helpers: () => 0, value: () => Promise.resolve(null) };

// Runs the module once, from `module` (a WebAssembly.Module, compiled once for every game).
// `write(fd, bytes)` takes standard output (1) and error (2); `read()` gives a promise of the
// next bytes typed, or of null at the end of the input; `level3` has the helpers
// (level3_helpers.js). Resolves to the exit status; a trap rejects, with the RuntimeError, and a
// helper's failure with its reason.
export async function run_program(module, { write, read, level3 = no_helpers }) {
    const instance = await WebAssembly.instantiate(module, {
        wasi_snapshot_preview1: system(),
        reversi: helpers(),
    });
    const exports = instance.exports;
    // Asyncify's record of the unwound stack, in a page of the module's memory of its own.
    const record = exports.memory.grow(1) * 65536;
    let state = 'normal',
        waiting = null;
    let input = new Uint8Array(0),
        ended = false;

    function view() {
        return new DataView(exports.memory.buffer);
    }
    function unwind(promise) {
        waiting = promise;
        view().setUint32(record, record + 8, true);
        view().setUint32(record + 4, record + 65536, true);
        exports.asyncify_start_unwind(record);
        state = 'unwinding';
    }
    // A call that unwound the stack is made again as the stack is wound up: it then answers.
    function rewound() {
        if (state === 'rewinding') {
            exports.asyncify_stop_rewind();
            state = 'normal';
        }
    }
    function buffers(iovs, count) {
        const out = [];
        for (let i = 0; i < count; ++i)
            out.push([
                view().getUint32(iovs + 8 * i, true),
                view().getUint32(iovs + 8 * i + 4, true),
            ]);
        return out;
    }

    function system() {
        const strings = (list, pointers, storage) => {
            let at = storage;
            for (const s of list) {
                view().setUint32(pointers, at, true);
                pointers += 4;
                const b = new TextEncoder().encode(s + '\0');
                new Uint8Array(exports.memory.buffer, at, b.length).set(b);
                at += b.length;
            }
            return 0;
        };
        const sizes = (list, count, size) => {
            view().setUint32(count, list.length, true);
            view().setUint32(
                size,
                list.reduce((n, s) => n + new TextEncoder().encode(s).length + 1, 0),
                true,
            );
            return 0;
        };
        const args = ['reversi'];
        return {
            args_get: (pointers, storage) => strings(args, pointers, storage),
            args_sizes_get: (count, size) => sizes(args, count, size),
            clock_time_get: (id, precision, time) => {
                view().setBigUint64(time, clock_ns(id), true);
                return 0;
            },
            fd_close: () => 0,
            // Every stream a character device, as at a terminal.
            fd_fdstat_get: (fd, stat) => {
                if (fd > 2) return EBADF;
                for (let i = 0; i < 24; ++i) view().setUint8(stat + i, 0);
                view().setUint8(stat, 2);
                return 0;
            },
            fd_seek: () => ESPIPE,
            // One write of the program is handed on as one piece, however many buffers it
            // gathers (the C library's line and what it held before it).
            fd_write: (fd, iovs, count, nwritten) => {
                if (fd !== 1 && fd !== 2) return EBADF;
                const parts = buffers(iovs, count);
                const total = parts.reduce((n, [, length]) => n + length, 0);
                const bytes = new Uint8Array(total);
                let at = 0;
                for (const [base, length] of parts) {
                    bytes.set(new Uint8Array(exports.memory.buffer, base, length), at);
                    at += length;
                }
                view().setUint32(nwritten, total, true);
                if (total) write(fd, bytes); // (which may hand the bytes over, and empty them)
                return 0;
            },
            fd_read: (fd, iovs, count, nread) => {
                if (fd !== 0) return EBADF;
                rewound();
                if (input.length === 0 && !ended) {
                    unwind(
                        read().then(bytes => {
                            if (bytes === null) ended = true;
                            else input = bytes;
                        }),
                    );
                    return 0;
                }
                let n = 0;
                for (const [base, length] of buffers(iovs, count)) {
                    const take = Math.min(length, input.length);
                    new Uint8Array(exports.memory.buffer, base, take).set(input.subarray(0, take));
                    input = input.subarray(take);
                    n += take;
                    if (take < length) break;
                }
                view().setUint32(nread, n, true);
                return 0;
            },
            proc_exit: status => {
                throw new Exit(status);
            },
        };
    }

    // Level 3's tasks, handed to the helpers by value_tasks with their estimated sizes and their
    // candidates: it waits for their values, and answers 1 with them written to `values`, or 0
    // (nothing written) where there are no helpers.
    function helpers() {
        let answer = null;
        return {
            helpers: () => level3.helpers(),
            value_tasks: (tasks, count, size, sizes, candidates, values) => {
                rewound();
                if (answer) {
                    const valued = answer.values;
                    answer = null;
                    if (!valued) return 0;
                    new Int32Array(exports.memory.buffer, values, count).set(valued);
                    return 1;
                }
                const given = new Uint8Array(exports.memory.buffer, tasks, count * size).slice();
                const weights = new Float64Array(exports.memory.buffer, sizes, count).slice();
                const below = new Int32Array(exports.memory.buffer, candidates, count).slice();
                unwind(
                    level3
                        .value(given, size, weights, below)
                        .then(valued => (answer = { values: valued })),
                );
                return 0;
            },
        };
    }

    try {
        exports._start();
        while (state === 'unwinding') {
            exports.asyncify_stop_unwind();
            state = 'normal';
            await waiting;
            exports.asyncify_start_rewind(record);
            state = 'rewinding';
            exports._start();
        }
        return 0;
    } catch (e) {
        if (e instanceof Exit) return e.status;
        throw e;
    }
}
