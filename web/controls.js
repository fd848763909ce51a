// The page around the program: the terminal, the keys for a touch screen, the program's end said
// in words, a new game, and the transcript to save. Nothing here knows the game: keys and taps
// become the characters a person would type, and the terminal shows the bytes the program writes.
import { ending_in_words } from './endings.js';
import { LineDiscipline } from './line_discipline.js';
import { run_program } from './standard_streams.js';

// Runs the program on a worker made from `worker_source` where the browser gives one, else in
// the page itself. `write(fd, bytes)` is called with what it writes; `send(line)` hands it a
// typed line (null ends the input). Resolves to the exit status.
function start_program(module_bytes, worker_source, write) {
    let worker = null;
    try {
        worker = new Worker(URL.createObjectURL(new Blob([worker_source], { type: 'text/javascript' })));
    } catch {
        worker = null;
    }
    if (worker) {
        const ended = new Promise((resolve, reject) => {
            worker.onmessage = ({ data }) => {
                if ('status' in data) resolve(data.status), worker.terminate();
                else write(data.fd, data.bytes);
            };
            worker.onerror = event => reject(new Error(event.message));
        });
        worker.postMessage({ module: module_bytes });
        return { ended, send: line => worker.postMessage({ line }) };
    }
    const lines = [];
    let waiting = null;
    const ended = run_program(module_bytes, {
        write,
        read: () => lines.length ? Promise.resolve(lines.shift())
                                 : new Promise(resolve => (waiting = resolve)),
    });
    return { ended, send: line => (waiting ? (waiting(line), (waiting = null)) : lines.push(line)) };
}

export function start_page({ Terminal, module_bytes, worker_source, element, keys, status_line,
                             new_game, save }) {
    const terminal = new Terminal({ convertEol: true, cursorBlink: true, rows: 26, cols: 72,
                                    fontFamily: 'ui-monospace, Menlo, Consolas, monospace' });
    terminal.open(element);
    let typed = null;  // the line discipline of the game running, if one is
    let transcript = [];
    const decoder = new TextDecoder();
    const page = { writes: [], status: null, ending: '' };
    window.reversi_page = page;
    page.terminal_text = () => {
        const buffer = terminal.buffer.active, lines = [];
        for (let i = 0; i < buffer.length; ++i) lines.push(buffer.getLine(i).translateToString(true));
        while (lines.length && lines[lines.length - 1] === '') lines.pop();
        return lines.join('\n');
    };
    page.transcript = () => decoder.decode(concatenated(transcript));

    function concatenated(parts) {
        const out = new Uint8Array(parts.reduce((n, p) => n + p.length, 0));
        let at = 0;
        for (const p of parts) out.set(p, at), (at += p.length);
        return out;
    }

    async function play() {
        transcript = [];
        page.writes = [];
        page.status = null;
        status_line.textContent = 'playing';
        new_game.disabled = true;
        terminal.reset();
        const program = start_program(module_bytes, worker_source, (fd, bytes) => {
            if (fd === 1) transcript.push(bytes), page.writes.push([performance.now(), bytes.length]);
            terminal.write(bytes);
        });
        typed = new LineDiscipline(text => terminal.write(text), program.send);
        const status = await program.ended;
        typed = null;
        page.status = status;
        page.ending = ending_in_words(status, page.transcript());
        status_line.textContent = `${page.ending}: press Enter or tap "new game" to play again`;
        new_game.disabled = false;
    }

    terminal.onData(data => {
        if (typed) typed.type(data);
        else if (data.includes('\r')) play();
    });
    for (const key of keys.querySelectorAll('button[data-keys]'))
        key.addEventListener('click', () => {
            if (typed) typed.type(key.dataset.keys);
            terminal.focus();
        });
    new_game.addEventListener('click', () => typed || play());
    save.addEventListener('click', () => {
        const link = document.createElement('a');
        link.href = URL.createObjectURL(new Blob([concatenated(transcript)], { type: 'text/plain' }));
        link.download = 'reversi-transcript.txt';
        link.click();
        setTimeout(() => URL.revokeObjectURL(link.href), 1000);
    });
    terminal.focus();
    play();
}
