// A helper of level 3: an instance of the program's module that does not run the program, on a
// worker of its own (`scope` is the worker's global) or on the program's worker (`scope` is one
// end of a channel). The program's worker posts it the module, then shares of a decision's tasks
// (each a call of the search, as bytes the module itself wrote), and it answers their values,
// which the module's export reversi_value_given computes. A worker is made of a script: the
// helper's is the text of this function, which therefore uses nothing from outside it.
export function helper_main(scope) {
    let exports = null;
    let started = null; // the instance being made; tasks wait for it
    const reason = error => String((error && error.message) || error);
    scope.onmessage = ({ data }) => {
        if (data.module) {
            // Valuing calls no system function: a call of one is a fault.
            const imports = {};
            for (const { module, name } of WebAssembly.Module.imports(data.module))
                (imports[module] ??= {})[name] = () => {
                    throw new Error(`a helper's module called ${module}.${name}`);
                };
            started = WebAssembly.instantiate(data.module, imports).then(
                instance => {
                    exports = instance.exports;
                    scope.postMessage({ ready: true });
                },
                error => scope.postMessage({ unstarted: reason(error) }),
            );
            return;
        }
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
                scope.postMessage({ failed: reason(error) });
                return;
            }
            scope.postMessage({ id, values }, [values.buffer]);
        });
    };
}
