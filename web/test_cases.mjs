// The cases of a test script, one test each: `node SCRIPT --list` names them (CMake registers
// what it names, so that no case is left out), `node SCRIPT NAME ARGUMENT...` runs one. A case of
// `every_engine` runs in each browser engine and is named for it (Firefox.WholeGameByClicks);
// the others are named for the group they are in (Chromium.ScreenReaderReadsTheGame,
// Node.PageUnitsAlone), but for those of the group '', which have their own names alone.
import { engines } from './browsers.mjs';

export const limit_seconds = 300;

export async function run_cases(groups) {
    const named = new Map();
    for (const [group, cases] of Object.entries(groups))
        for (const [name, run] of Object.entries(cases))
            for (const engine of group === 'every_engine' ? engines : [group])
                named.set(engine ? `${engine}.${name}` : name, () => run(engine));
    const [wanted] = process.argv.slice(2);
    if (wanted === '--list') {
        console.log([...named.keys()].join('\n'));
        return;
    }
    if (!named.has(wanted)) throw new Error(`no case ${wanted}`);
    // A case that hangs fails, and ends what it started (browsers.mjs), before CTest's limit.
    setTimeout(() => {
        console.error(`${wanted}: still running after ${limit_seconds} s`);
        process.exit(1);
    }, limit_seconds * 1000).unref();
    await named.get(wanted)();
    console.log(`${wanted}: passed`);
    // A browser's driver may leave a handle open; the case is over.
    process.exit(0);
}
