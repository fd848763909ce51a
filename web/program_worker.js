// The program on a thread of its own (a Web Worker), so that a level-3 decision never holds up
// the page: the page posts the compiled module with the channels to level 3's helpers (workers
// that the page made), then each typed line (null for the end of the input), in the order typed,
// and the failure of a helper's worker, should one fail; the worker posts what the program
// writes, that it waits for a line (when it reads and none was typed ahead: the one moment a tap
// answers it), and at the end its exit status, or the trap it stopped on (a helper's failure
// among them).
import { start_helpers } from './level3_helpers.js';
import { run_program } from './wasi_system.js';

const typed = []; // lines typed before the program asked for them, oldest first
let asking = null; // the program's read, waiting for the next line
let level3 = null; // the helpers
self.onmessage = async ({ data }) => {
    if (data.module) {
        // Started before the game, so that they are ready by its first level-3 decision.
        level3 = start_helpers(data.module, data.helpers || []);
        let end;
        try {
            end = {
                status: await run_program(data.module, {
                    write: (fd, bytes) => self.postMessage({ fd, bytes }, [bytes.buffer]),
                    read: () => {
                        if (typed.length) return Promise.resolve(typed.shift());
                        self.postMessage({ waiting: true });
                        return new Promise(resolve => (asking = resolve));
                    },
                    level3,
                }),
            };
        } catch (error) {
            end = { trap: String((error && error.message) || error) };
        }
        level3.end();
        self.postMessage(end);
    } else if ('helper' in data) {
        level3.failed(data.helper, data.failed);
    } else if (asking) {
        asking(data.line);
        asking = null;
    } else {
        typed.push(data.line);
    }
};
self.postMessage({ ready: true });
