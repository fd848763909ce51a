// A helper of level 3: a worker that holds an instance of the program's module without running
// the program. The program's worker posts it the module, then shares of a decision's tasks (each a
// call of the search, as bytes the module itself wrote), and it answers their values, which the
// module's export reversi_value_given computes. A worker is made of a script: the helper's is the
// text of this function, which therefore uses nothing from outside it.
export function helper_main() {
    let exports = null;
    let started = null; // the instance being made; tasks wait for it
    const reason = error => String((error && error.message) || error);
    self.onmessage = ({ data }) => {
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
                    self.postMessage({ ready: true });
                },
                error => self.postMessage({ unstarted: reason(error) }),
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
                self.postMessage({ failed: reason(error) });
                return;
            }
            self.postMessage({ id, values }, [values.buffer]);
        });
    };
}
