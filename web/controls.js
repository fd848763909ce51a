// The page around the program: the terminal as the game's log, the square keys as the board, the
// level and line keys, the status line that says in words what the program announces and asks,
// the end said in words, a new game, and the transcript to save. Nothing here knows the game:
// keys, taps and a hardware keyboard become the characters a person would type, the terminal
// shows the bytes the program writes, and the board and the status line are read from them.
import { show_board } from './board_view.js';
import { ending_in_words } from './endings.js';
import { LineDiscipline } from './line_discipline.js';
import { Narrator, read_screen } from './output_reader.js';

// The program on a worker of its own, made from `worker_source`, running `module` (compiled once
// for the page). `write(fd, bytes)` is called with what it writes; `send(line)` hands it a typed
// line (null ends the input). `end` resolves to { status } or, when it stopped on a trap or the
// worker failed, to { trap }.
function start_program(module, worker_source, write) {
    let ended;
    const end = new Promise(resolve => (ended = resolve));
    let worker;
    const url = URL.createObjectURL(new Blob([worker_source], { type: 'text/javascript' }));
    const fail = reason => {
        URL.revokeObjectURL(url);
        if (worker) worker.terminate();
        ended({ trap: reason });
    };
    try {
        worker = new Worker(url);
    } catch (error) {
        fail(String(error));
        return { end, send: () => {} };
    }
    worker.onmessage = ({ data }) => {
        if (data.ready) {
            URL.revokeObjectURL(url);
        } else if ('fd' in data) {
            write(data.fd, data.bytes);
        } else {
            worker.terminate();
            ended(data);
        }
    };
    worker.onerror = event => {
        event.preventDefault();
        fail(event.message || 'the worker failed');
    };
    worker.onmessageerror = () => fail('a message from the worker could not be read');
    // Level 3 may split its decisions over a helper worker for each core beside the program's.
    const helpers = Math.max(0, Math.min((navigator.hardwareConcurrency || 1) - 1, 15));
    worker.postMessage({ module, helpers });
    return { end, send: line => worker.postMessage({ line }) };
}

// What the status line says the program waits for, when the output ends at a prompt: a person's
// answer, or a computer's move.
function waiting_in_words({ asking, thinking }) {
    if (asking === 'black level' || asking === 'white level')
        return `${asking.split(' ')[0]}'s level: 0 for a person, 1 to 3 for the computer`;
    if (asking) return `${asking} to move: tap a square`;
    return thinking ? `${thinking} is thinking` : '';
}

// A key of a hardware keyboard as the characters a terminal would get, or null for a key that
// types nothing (the arrows, Home, the function keys: their names are words, not characters).
function typed_by_key(event) {
    if (event.altKey || event.metaKey) return null;
    if (event.ctrlKey) return event.key === 'd' || event.key === 'D' ? '\x04' : null;
    if (event.key === 'Enter') return '\r';
    if (event.key === 'Backspace') return '\x7f';
    return event.key.length === 1 ? event.key : null;
}

export function start_page({
    Terminal,
    FitAddon,
    module,
    worker_source,
    terminal_box,
    squares,
    status_line,
    new_game,
    save,
}) {
    const terminal = new Terminal({
        convertEol: true,
        scrollback: 5000,
        screenReaderMode: true,
        fontSize: 13,
        fontFamily: 'ui-monospace, Menlo, Consolas, monospace',
    });
    const fit = new FitAddon();
    terminal.loadAddon(fit);
    terminal.open(terminal_box);
    // The terminal's rows stay readable in the accessibility tree; what the program announces is
    // said once, in words, by the status line, not a second time character by character.
    for (const region of terminal_box.querySelectorAll('.live-region')) region.remove();
    fit.fit();
    new ResizeObserver(() => fit.fit()).observe(terminal_box);

    let typed = null; // the line discipline of the game running, if one is
    let transcript = [],
        text = '',
        said = [],
        narrator = null,
        shown = Promise.resolve();
    let decoder = new TextDecoder();
    const page = { writes: [], status: null, ending: '' };
    window.reversi_page = page;
    // The terminal's text, each line as the program wrote it (a long one the terminal wrapped is
    // joined again).
    page.terminal_text = () => {
        const buffer = terminal.buffer.active,
            lines = [];
        for (let i = 0; i < buffer.length; ++i) {
            const line = buffer.getLine(i),
                next = buffer.getLine(i + 1);
            const part = line.translateToString(!(next && next.isWrapped));
            if (line.isWrapped && lines.length) lines[lines.length - 1] += part;
            else lines.push(part);
        }
        while (lines.length && lines[lines.length - 1] === '') lines.pop();
        return lines.join('\n');
    };
    page.transcript = () => text;
    page.columns = () => terminal.cols;

    function saying(last) {
        return [...said.slice(-3), last].filter(Boolean).join('. ');
    }
    function show() {
        const screen = read_screen(text);
        show_board(squares, screen, typed !== null);
        if (typed) status_line.textContent = saying(waiting_in_words(screen)) || 'playing';
    }

    async function play() {
        transcript = [];
        text = '';
        said = [];
        narrator = new Narrator();
        decoder = new TextDecoder();
        page.writes = [];
        page.status = null;
        page.ending = '';
        new_game.disabled = true;
        terminal.reset();
        // Every write, the program's and the echo of what is typed, moves `shown` on: the
        // terminal takes writes in order, so the last one's callback means all are shown.
        const write = bytes => {
            shown = new Promise(resolve => terminal.write(bytes, resolve));
        };
        const program = start_program(module, worker_source, (fd, bytes) => {
            write(bytes);
            if (fd !== 1) return;
            transcript.push(bytes);
            page.writes.push([performance.now(), bytes.length]);
            const more = decoder.decode(bytes, { stream: true });
            text += more;
            said.push(...narrator.take(more));
            show();
        });
        typed = new LineDiscipline(write, line => {
            said = [];
            program.send(line);
        });
        show();
        const end = await program.end;
        await shown; // the end is said once the terminal shows everything written before it
        typed = null;
        show();
        const trapped = 'trap' in end;
        page.ending = trapped
            ? 'the program stopped on an internal error'
            : ending_in_words(end.status, text);
        status_line.textContent = `${saying(page.ending)}: press Enter or tap "new game" to play again`;
        page.status = trapped ? 'trap' : end.status;
        new_game.disabled = false;
    }

    // After the end, Enter starts a new game, and what was typed after it is the new game's.
    function type(data) {
        if (!typed) {
            const enter = data.indexOf('\r');
            if (enter < 0) return;
            play();
            data = data.slice(enter + 1);
        }
        typed.type(data);
    }
    // A tap or a click asks for no keyboard: nothing is left focused that would bring up the
    // on-screen one (a key pressed from the keyboard keeps its focus, to go on from there).
    function after_press(event) {
        if (event.detail > 0 && document.activeElement && document.activeElement !== document.body)
            document.activeElement.blur();
    }

    terminal.onData(type);
    // A hardware keyboard types into the game wherever the focus is, but for Enter and Space on a
    // control, which press it.
    document.addEventListener('keydown', event => {
        if (terminal_box.contains(event.target)) return; // the terminal types for itself
        if (
            (event.key === 'Enter' || event.key === ' ') &&
            event.target.closest('button, summary, a')
        )
            return;
        const data = typed_by_key(event);
        if (data === null) return;
        event.preventDefault();
        type(data);
    });
    for (const key of document.querySelectorAll('button[data-keys]'))
        key.addEventListener('click', event => {
            if (typed) typed.type(key.dataset.keys);
            after_press(event);
        });
    new_game.addEventListener('click', event => {
        if (!typed) play();
        after_press(event);
    });
    save.addEventListener('click', event => {
        const link = document.createElement('a');
        link.href = URL.createObjectURL(new Blob(transcript, { type: 'text/plain' }));
        link.download = 'reversi-transcript.txt';
        link.click();
        setTimeout(() => URL.revokeObjectURL(link.href), 1000);
        after_press(event);
    });
    play();
}
