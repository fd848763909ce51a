// Level 3's helpers, on the program's worker: workers that each hold an instance of the same
// module (compiled once, for the page) and value the tasks of a decision that the program hands
// out, the largest first, in shares of their estimated sizes that shrink as the tasks run out, so
// that each helper always has one share in hand and another waiting. A page without shared
// memory has no other way to use more cores: the tasks and their values go as messages. The page
// makes the helpers' workers (helper_workers.js) and hands over one end of a channel to each;
// while the program waits for them, its own worker values shares too, as one more helper, on an
// instance of its own reached by a channel.
//
// A helper that cannot start (its module cannot be instantiated, its worker fails first) is left
// out, and until one has started the program values its decisions itself. A helper that fails
// once started, or gives no answer, ends the program as a trap would.
import { helper_main } from './helper_worker.js';

// A helper that holds tasks and answers nothing for this many ticks of a quarter of a second
// (ten seconds; a whole decision takes well under one on a phone) has stopped. Ticks rather than
// time: a device asleep runs no timer, and its helpers' answers are late by the sleep.
const tick_ms = 250,
    quiet_ticks = 40;

// Takes the helpers reached by `ports`, each starting on `module` (the page gave it them), and
// starts the program's worker's own beside any. Returns { helpers(), value(tasks, size, sizes),
// failed(index, reason), end() }: helpers() is how many there are;
// value(tasks, size, sizes) resolves to the values (an Int32Array) of the tasks, `size` bytes
// each, in `tasks` (a Uint8Array), of estimated sizes `sizes` (a Float64Array, the largest
// first), or to null when no helper has started, and rejects with the reason when one failed;
// failed(index, reason) says that the worker of the helper of ports[index] failed; end() stops
// them all.
export function start_helpers(module, ports) {
    const pool = []; // the helpers started or starting
    const given = []; // the helper of each port
    let decision = null, // the tasks being valued
        failure = null, // why a started helper stopped, if one did
        ticker = null,
        next_id = 0;

    function finish(outcome) {
        clearInterval(ticker);
        const { resolve, reject } = decision;
        decision = null;
        if (outcome instanceof Error) reject(outcome);
        else resolve(outcome);
    }
    // Hands the helper its next share, if tasks are left: of what is left, a part for each of two
    // rounds of every helper that has started, but no less than an eighth of a helper's part of
    // the whole, since each share costs its messages.
    function give(helper) {
        const d = decision;
        if (d.next === d.count) return;
        const part = Math.max(d.unhanded / (2 * d.valuers), d.whole / (8 * d.valuers));
        const start = d.next;
        let taken = d.sizes[d.next++];
        while (d.next < d.count && taken + d.sizes[d.next] <= part) taken += d.sizes[d.next++];
        d.unhanded -= taken;
        const count = d.next - start;
        const id = ++next_id;
        helper.held.set(id, [start, count]);
        const tasks = d.tasks.slice(start * d.size, (start + count) * d.size);
        helper.port.postMessage({ id, tasks, count }, [tasks.buffer]);
    }
    // A helper gone: one that had started (or that held tasks) is a failure, one that had not is
    // left out.
    function stopped(helper, reason, failed = helper.ready) {
        if (!pool.includes(helper)) return;
        pool.splice(pool.indexOf(helper), 1);
        helper.end();
        if (!failed) {
            if (pool.every(other => other.local)) end(); // the program then values alone
            return;
        }
        failure = new Error(`a helper failed: ${reason}`);
        if (decision) finish(failure);
    }
    function answered(helper, data) {
        helper.quiet = 0;
        if (data.ready) {
            helper.ready = true;
            if (decision) {
                ++decision.valuers;
                give(helper);
                give(helper);
            }
        } else if ('unstarted' in data) stopped(helper, data.unstarted);
        else if ('failed' in data) stopped(helper, data.failed);
        else if (decision && helper.held.has(data.id)) {
            const [start, count] = helper.held.get(data.id);
            helper.held.delete(data.id);
            decision.values.set(data.values, start);
            decision.left -= count;
            if (decision.left === 0) finish(decision.values);
            else give(helper);
        }
    }
    function tick() {
        for (const helper of [...pool])
            if (helper.held.size && ++helper.quiet >= quiet_ticks)
                stopped(helper, `no answer in ${(quiet_ticks * tick_ms) / 1000} s`, true);
    }
    function begin(tasks, size, sizes, resolve, reject) {
        if (failure) return reject(failure);
        const valuers = pool.filter(helper => helper.ready);
        // The program's worker alone values a decision faster in the program itself.
        if (!valuers.some(helper => !helper.local)) return resolve(null);
        const count = tasks.length / size;
        const whole = sizes.reduce((sum, s) => sum + s, 0);
        decision = {
            tasks,
            size,
            sizes,
            whole,
            unhanded: whole,
            count,
            next: 0,
            left: count,
            values: new Int32Array(count),
            valuers: valuers.length,
            resolve,
            reject,
        };
        for (const helper of pool) helper.quiet = 0;
        ticker = setInterval(tick, tick_ms);
        for (let round = 0; round < 2; ++round) for (const helper of valuers) give(helper);
    }

    // A helper reached through `port`, one end of a channel.
    function add(port, local = false) {
        const helper = { port, local, ready: false, held: new Map(), quiet: 0 };
        helper.end = () => port.close();
        port.onmessage = ({ data }) => answered(helper, data);
        port.onmessageerror = () => stopped(helper, 'a message from it could not be read');
        pool.push(helper);
        return helper;
    }
    function end() {
        for (const helper of pool) helper.end();
        pool.length = 0;
    }

    for (const port of ports) given.push(add(port));
    if (pool.length) {
        const channel = new MessageChannel();
        helper_main(channel.port2, module);
        add(channel.port1, true);
    }

    return {
        // After a failure the program is told of helpers, so that its next decision hears of it.
        helpers: () => (failure ? ports.length : pool.length),
        value: (tasks, size, sizes) =>
            new Promise((resolve, reject) => {
                // While some are starting, what they said as the program ran is heard first.
                if (pool.every(helper => helper.ready)) begin(tasks, size, sizes, resolve, reject);
                else setTimeout(() => begin(tasks, size, sizes, resolve, reject));
            }),
        failed: (index, reason) => given[index] && stopped(given[index], reason),
        end,
    };
}
