// Level 3's helper workers, made by the page: one for each core that the browser reports beside
// the program's worker and, from eight cores on, beside the page's own thread too, which draws
// the game as the helpers value it: where one core is little of the whole, a helper on it costs
// more in the program's worker's turns than it gives (at most 15: past 16 workers in all, more
// stop paying). Each is made from a Blob of helper_main's source (a page opened from disk has no
// folder for a script), and given the compiled module and one end of a channel, whose other end
// goes to the program's worker. The page makes them, not the program's worker: a worker that
// makes workers of its own may wait for good for one to start (Firefox, on a busy machine), and
// some browsers have no workers in workers.
import { helper_main } from './helper_worker.js';

export function helpers_wanted(reported) {
    const cores = reported || 1;
    return Math.max(0, Math.min(cores - (cores < 8 ? 1 : 2), 15));
}

// Makes up to `count` helpers of `module`. Returns { ports, end() }: the channels' ends for the
// program's worker (fewer than `count` where workers cannot be made), and end(), which stops
// every helper; `on_failed(index, reason)` is called when the worker of ports[index] fails.
export function make_helpers(module, count, on_failed) {
    const workers = [],
        ports = [];
    let url = null;
    try {
        if (count > 0)
            url = URL.createObjectURL(
                new Blob(
                    [
                        `"use strict";\nself.onmessage = ({ data }) => {\n` +
                            `    self.onmessage = null;\n` +
                            `    (${helper_main})(data.port, data.module);\n};\n`,
                    ],
                    { type: 'text/javascript' },
                ),
            );
        while (workers.length < count) {
            const worker = new Worker(url);
            const channel = new MessageChannel();
            const index = workers.length;
            worker.onerror = event => {
                event.preventDefault();
                on_failed(index, event.message || 'its worker failed');
            };
            worker.postMessage({ module, port: channel.port2 }, [channel.port2]);
            workers.push(worker);
            ports.push(channel.port1);
        }
    } catch {
        // No workers here, or one that cannot be made: those made so far serve.
    }
    return {
        ports,
        end() {
            for (const worker of workers) worker.terminate();
            // (Kept until the end: a worker's script may still be loading from it.)
            if (url) URL.revokeObjectURL(url);
        },
    };
}
