// The program on a thread of its own (a Web Worker), so that a level-3 decision never holds up
// the page: the page posts the compiled module and then each typed line (null for the end of the
// input), in the order typed; the worker posts what the program writes, that it waits for a
// line (when it reads and none was typed ahead: the one moment a tap answers it), and at the end
// its exit status, or the trap it stopped on.
import { run_program } from './wasi_system.js';

const typed = []; // lines typed before the program asked for them, oldest first
let asking = null; // the program's read, waiting for the next line
self.onmessage = async ({ data }) => {
    if (data.module) {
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
                }),
            };
        } catch (error) {
            end = { trap: String((error && error.message) || error) };
        }
        self.postMessage(end);
    } else if (asking) {
        asking(data.line);
        asking = null;
    } else {
        typed.push(data.line);
    }
};
self.postMessage({ ready: true });
