// The program on a thread of its own (a Web Worker), so that a level-3 decision never holds up
// the page: the page posts the module and then each typed line (null for the end of the input);
// the worker posts what the program writes and, at the end, its exit status.
import { run_program } from './standard_streams.js';

const lines = [];
let waiting = null;
self.onmessage = async ({ data }) => {
    if (data.module) {
        const status = await run_program(data.module, {
            write: (fd, bytes) => self.postMessage({ fd, bytes }, [bytes.buffer]),
            read: () => lines.length ? Promise.resolve(lines.shift())
                                     : new Promise(resolve => (waiting = resolve)),
        });
        self.postMessage({ status });
    } else if (waiting) {
        waiting(data.line);
        waiting = null;
    } else {
        lines.push(data.line);
    }
};
