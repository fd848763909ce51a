// The page's life, in one place: the module is unpacked (loading) and compiled (compiling), then
// each game runs on a worker of its own (running) until the program ends or the page ends it
// (ended); a browser that cannot unpack or compile the module has no game at all (failed). Every
// failure on the way is said in plain words, with its reason, and logged to the console.
import { helpers_wanted, make_helpers } from './helper_workers.js';

// The smallest module that uses WebAssembly's 128-bit vectors, which the program is built with:
// a function that makes one with i8x16.splat and counts its bits with i8x16.popcnt.
const vector_module = new Uint8Array([
    0x00,
    0x61,
    0x73,
    0x6d,
    0x01,
    0x00,
    0x00,
    0x00, // the header, version 1
    0x01,
    0x05,
    0x01,
    0x60,
    0x00,
    0x01,
    0x7b, // a type: () -> v128
    0x03,
    0x02,
    0x01,
    0x00, // one function of it
    0x0a,
    0x0a,
    0x01,
    0x08,
    0x00,
    0x41,
    0x00,
    0xfd,
    0x0f,
    0xfd,
    0x62,
    0x0b, // its code
]);

// Why this browser cannot run the game, in words, or null where it can.
function missing_in_words() {
    if (typeof WebAssembly !== 'object')
        return 'this browser is too old for the game: it has no WebAssembly';
    if (typeof DecompressionStream !== 'function')
        return (
            'this browser is too old for the game: it cannot unpack the program ' +
            '(DecompressionStream, in Safari 16.4, Firefox 113, Chrome 80 and later)'
        );
    if (!WebAssembly.validate(vector_module))
        return (
            "this browser is too old for the game: it lacks WebAssembly's 128-bit vectors " +
            '(in Safari 16.4, Firefox 89, Chrome 91 and later)'
        );
    if (typeof Worker !== 'function')
        return 'this browser is too old for the game: it cannot run the program beside the page (Worker)';
    return null;
}

const said_of = error => String((error && error.message) || error);

// `packed`: the module, gzip'ed, in base64; `worker_source`: the worker's script. `on_change()` is
// called whenever `state` (or `reason`, `end`) changes; a running game hands its output to
// `on_write(fd, bytes)` and says with `on_waiting()` that the program waits for a line.
export class LifeCycle {
    constructor({ packed, worker_source, on_change, on_write, on_waiting }) {
        Object.assign(this, { packed, worker_source, on_change, on_write, on_waiting });
        this.state = 'loading';
        this.reason = null; // why it failed, or why the last game ended on an internal error
        this.end = null; // how the last game ended: { status }, { trap }, or { closed: true }
        this.module = null;
        this.worker = null;
        this.helpers = { ports: [], end() {} }; // level 3's, for the running game
    }

    // Unpacks and compiles the module; resolves to whether a game can be started.
    async prepare() {
        try {
            const missing = missing_in_words();
            if (missing) throw new Error(missing);
            const bytes = Uint8Array.from(atob(this.packed), c => c.charCodeAt(0));
            const unpacked = new Blob([bytes])
                .stream()
                .pipeThrough(new DecompressionStream('gzip'));
            const module = await new Response(unpacked).arrayBuffer();
            this.change('compiling');
            try {
                this.module = await WebAssembly.compile(module);
            } catch (error) {
                throw new Error(`this browser could not compile the program (${said_of(error)})`);
            }
            return true;
        } catch (error) {
            this.fail('failed', said_of(error));
            return false;
        }
    }

    change(state) {
        this.state = state;
        this.on_change();
    }

    fail(state, reason) {
        this.reason = reason;
        console.error(`reversi: ${reason}`);
        this.change(state);
    }

    // A new game on a worker of its own; the one before must have ended.
    start() {
        this.end = null;
        this.reason = null;
        const url = URL.createObjectURL(
            new Blob([this.worker_source], { type: 'text/javascript' }),
        );
        const ended = end => {
            URL.revokeObjectURL(url);
            this.helpers.end();
            if (this.worker) this.worker.terminate();
            this.worker = null;
            this.end = end;
            if ('trap' in end)
                this.fail('ended', `the program stopped on an internal error (${end.trap})`);
            else this.change('ended');
        };
        try {
            this.worker = new Worker(url);
        } catch (error) {
            ended({ trap: `its worker could not start: ${said_of(error)}` });
            return;
        }
        const worker = this.worker;
        worker.onmessage = ({ data }) => {
            if (worker !== this.worker) return; // from a game already ended
            if (data.ready) URL.revokeObjectURL(url);
            else if (data.waiting) this.on_waiting();
            else if ('fd' in data) this.on_write(data.fd, data.bytes);
            else ended(data);
        };
        worker.onerror = event => {
            event.preventDefault();
            if (worker === this.worker) ended({ trap: event.message || 'its worker failed' });
        };
        worker.onmessageerror = () => {
            if (worker === this.worker)
                ended({ trap: 'a message from its worker could not be read' });
        };
        // Level 3 may split its decisions over helper workers; a helper's worker that fails is
        // the program's to hear of.
        this.helpers = make_helpers(
            this.module,
            helpers_wanted(navigator.hardwareConcurrency),
            (helper, failed) => worker === this.worker && worker.postMessage({ helper, failed }),
        );
        const { ports } = this.helpers;
        worker.postMessage({ module: this.module, helpers: ports }, ports);
        this.change('running');
    }

    // A line typed for the program (a Uint8Array), or null for the end of the input.
    send(line) {
        if (this.worker) this.worker.postMessage({ line });
    }

    // Ends the running game at once, as closing its terminal would end the program, for the
    // caller to start the next.
    close() {
        if (!this.worker) return;
        this.helpers.end();
        this.worker.terminate();
        this.worker = null;
        this.end = { closed: true };
        this.state = 'ended';
    }
}
