// Level 3's helpers, on the program's worker: workers that each hold an instance of the same
// module (compiled once, for the page) and value the tasks of a decision that the program hands
// out. A page without shared memory has no other way to use more cores: the tasks and their
// values go as messages, and each message costs the program's worker some tens of microseconds,
// so a decision goes in few. Half its estimated whole is dealt at once, a share to each helper;
// the rest goes out as they answer, the largest tasks first, in shares that shrink as the tasks
// run out, so that each helper has one share in hand and another waiting; and a small decision
// goes to fewer helpers. The page makes the helpers' workers (helper_workers.js) and hands over
// one end of a channel to each; while the program waits for them, its own worker values small
// tasks too, a few at a time, on an instance of its own reached by a channel.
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
// How much of a decision's estimated whole is dealt at its start.
const dealt_at_once = 0.5;
// A helper is worth its messages for a share of this many leaves of the estimate or more (some
// three milliseconds on one core of a fast machine): a decision goes to one helper for each.
const leaves_a_helper = 15000;
// And a share of fewer leaves than this (some one millisecond on one core of a fast machine) is
// not worth its messages: with many helpers at work, a share's message and its answer take some
// tenths of a millisecond between them, time in which its helper waits.
const least_leaves = 5000;
// The largest score and the lowest, as the program's values are 32-bit integers.
const score_won = 0x7fffffff,
    score_lost = -0x80000000;

// Takes the helpers reached by `ports`, each starting on `module` (the page gave it them), and
// starts the program's worker's own beside any. Returns { helpers(), value(tasks, size, sizes,
// candidates), failed(index, reason), end() }: helpers() is how many there are;
// value(tasks, size, sizes, candidates) resolves to the values (an Int32Array) of the tasks,
// `size` bytes each, in `tasks` (a Uint8Array), of estimated sizes `sizes` (a Float64Array, the
// largest first), below the root's candidates `candidates` (an Int32Array), or to null when no
// helper has started, and rejects with the reason when one failed;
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
    // Posts the helper a share: the tasks of the indices in `share`, whose values go back there.
    function send(helper, share) {
        const d = decision;
        const tasks = new Uint8Array(share.length * d.size);
        for (const [j, k] of share.entries())
            tasks.set(d.tasks.subarray(k * d.size, (k + 1) * d.size), j * d.size);
        const id = ++next_id;
        helper.held.set(id, share);
        helper.port.postMessage({ id, tasks, count: share.length });
    }
    // The least share worth a helper's messages: an eighth of its part of the whole, or
    // least_leaves where that is more (a small decision shared by many). The program's worker
    // answers the helpers only between its own shares, so it takes no task larger than half
    // that, and no more at a time: a helper then always has more in hand.
    const least = d => Math.max(d.whole / (8 * d.valuers), least_leaves);
    const local_most = d => least(d) / 2;
    // Hands the helper a share of the tasks not yet dealt, if any are left: of what is left, a
    // part for each of two rounds of every helper, but no less than the least share, since each
    // message costs the program's worker some tens of microseconds. The program's worker takes
    // those dealt to it first, then the smallest left, from the end, while they are small enough.
    // A task whose candidate another has won meanwhile is not handed out at all: it keeps the
    // lowest score, as the search on one thread leaves a level once it holds the largest. That
    // may leave no task at all, and the decision is then over.
    function give(helper) {
        const d = decision;
        if (!d) return;
        for (;;) {
            const share = [];
            let taken = 0;
            const take = k => {
                if (d.won.has(d.candidates[k])) {
                    d.values[k] = score_lost;
                    --d.left;
                } else {
                    share.push(k);
                    taken += d.sizes[k];
                }
            };
            if (helper.local && helper.dealt.length) {
                do take(helper.dealt.shift());
                while (helper.dealt.length && taken + d.sizes[helper.dealt[0]] <= local_most(d));
            } else if (d.next === d.end) {
                break;
            } else {
                // (The helpers take what it leaves: one of them holds a share while any task is
                // left.)
                if (helper.local && d.sizes[d.end - 1] > local_most(d)) break;
                const part = helper.local
                    ? local_most(d)
                    : Math.max(d.unhanded / (2 * d.valuers), least(d));
                let handed = 0;
                do {
                    const k = helper.local ? --d.end : d.next++;
                    handed += d.sizes[k];
                    take(k);
                } while (
                    d.next < d.end &&
                    taken + d.sizes[helper.local ? d.end - 1 : d.next] <= part
                );
                d.unhanded -= handed;
            }
            if (share.length) return send(helper, share);
        }
        if (d.left === 0) finish(d.values);
    }
    // Deals each valuer its first share at once: the largest tasks, each to the share smallest so
    // far (of those that may take it), until half the whole is dealt. The estimates are out by a
    // third or so task by task, and some cores run slower than others, which the rest, handed
    // out as the helpers answer, evens out. A helper gets its share in one message, and then one
    // more share to hold.
    function deal(valuers) {
        const d = decision;
        const shares = valuers.map(() => []),
            dealt = valuers.map(() => 0);
        for (let all = 0; d.next < d.end && all < dealt_at_once * d.whole;) {
            const k = d.next++;
            let to = -1;
            for (const [i, helper] of valuers.entries())
                if (!helper.local || d.sizes[k] <= local_most(d))
                    if (to < 0 || dealt[i] < dealt[to]) to = i;
            shares[to].push(k);
            dealt[to] += d.sizes[k];
            all += d.sizes[k];
        }
        for (const [i, helper] of valuers.entries()) {
            d.unhanded -= dealt[i];
            if (helper.local) helper.dealt = shares[i];
            else if (shares[i].length) send(helper, shares[i]);
        }
        for (const helper of valuers) give(helper);
        for (const helper of valuers) if (helper.local) give(helper);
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
            const share = helper.held.get(data.id);
            helper.held.delete(data.id);
            for (const [j, k] of share.entries()) {
                decision.values[k] = data.values[j];
                if (data.values[j] === score_won) decision.won.add(decision.candidates[k]);
            }
            decision.left -= share.length;
            if (decision.left === 0) finish(decision.values);
            else give(helper);
        }
    }
    function tick() {
        for (const helper of [...pool])
            if (helper.held.size && ++helper.quiet >= quiet_ticks)
                stopped(helper, `no answer in ${(quiet_ticks * tick_ms) / 1000} s`, true);
    }
    function begin(tasks, size, sizes, candidates, resolve, reject) {
        if (failure) return reject(failure);
        const count = tasks.length / size;
        const whole = sizes.reduce((sum, s) => sum + s, 0);
        // Each helper costs the program's worker its messages: a small decision goes to fewer.
        const started = pool.filter(helper => helper.ready && !helper.local);
        const wanted = Math.min(started.length, Math.ceil(whole / leaves_a_helper));
        const valuers = [
            ...started.slice(0, wanted),
            ...pool.filter(helper => helper.ready && helper.local),
        ];
        // The program's worker alone values a decision faster in the program itself.
        if (!wanted) return resolve(null);
        decision = {
            tasks,
            size,
            sizes,
            candidates,
            won: new Set(), // the candidates of the tasks valued at the largest score so far
            whole,
            unhanded: whole,
            next: 0, // the first task not yet handed out
            end: count, // and the one after the last
            left: count,
            values: new Int32Array(count),
            valuers: valuers.length,
            resolve,
            reject,
        };
        for (const helper of pool) helper.quiet = 0;
        ticker = setInterval(tick, tick_ms);
        deal(valuers);
    }

    // A helper reached through `port`, one end of a channel.
    function add(port, local = false) {
        const helper = { port, local, ready: false, held: new Map(), quiet: 0, dealt: [] };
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
        value: (tasks, size, sizes, candidates) =>
            new Promise((resolve, reject) => {
                const start = () => begin(tasks, size, sizes, candidates, resolve, reject);
                // While some are starting, what they said as the program ran is heard first.
                if (pool.every(helper => helper.ready)) start();
                else setTimeout(start);
            }),
        failed: (index, reason) => given[index] && stopped(given[index], reason),
        end,
    };
}
