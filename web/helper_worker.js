// A helper of level 3: an instance of the program's `module` that does not run the program, on a
// worker of its own or on the program's worker, reached through `port`, one end of a channel
// whose other end the program's worker holds. It says when it is ready (or why it cannot start),
// then the program's worker posts it shares of a decision's tasks (each a call of the search, as
// bytes the module itself wrote), and it answers their values, which the module's export
// reversi_value_given computes. A worker is made of a script: a helper's is the text of this
// function (helper_workers.js), which therefore uses nothing from outside it.
export function helper_main(port, module) {
    let exports = null;
    const reason = error => String((error && error.message) || error);
    // Valuing calls no system function: a call of one is a fault.
    const imports = {};
    for (const { module: from, name } of WebAssembly.Module.imports(module))
        (imports[from] ??= {})[name] = () => {
            throw new Error(`a helper's module called ${from}.${name}`);
        };
    // Tasks wait for the instance.
    const started = WebAssembly.instantiate(module, imports).then(
        instance => {
            exports = instance.exports;
            port.postMessage({ ready: true });
        },
        error => port.postMessage({ unstarted: reason(error) }),
    );
    port.onmessage = ({ data }) => {
        started.then(() => {
            if (!exports) return; // it could not start, and has said so
            const { id, tasks, count } = data;
            let values;
            try {
                new Uint8Array(
                    exports.memory.buffer,
                    exports.reversi_task_room(),
                    tasks.length,
                ).set(tasks);
                const at = exports.reversi_value_given(count);
                values = new Int32Array(exports.memory.buffer, at, count).slice();
            } catch (error) {
                port.postMessage({ failed: reason(error) });
                return;
            }
            port.postMessage({ id, values });
        });
    };
}
