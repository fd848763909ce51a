// The page around the program: the terminal as the game's log, the square keys as the board, the
// level and line keys, the status line that says in words what the program announces and asks,
// the score, the end said in words, a new game, and the transcript to save. Nothing here knows
// the game: keys, taps and a hardware keyboard become the characters a person would type, the
// terminal shows the bytes the program writes, and the board and the words are read from them.
// A tap answers the program only when it asks a person, once: at any other moment it does
// nothing (a keyboard types ahead, as at a console).
import { follow_grid, show_board } from './board_view.js';
import { ending_in_words } from './endings.js';
import { follow_layout } from './layout.js';
import { LifeCycle } from './life_cycle.js';
import { LineDiscipline } from './line_discipline.js';
import { output_reader } from './output_reader.js';
import { event_in_words, score_in_words, waiting_in_words } from './status_words.js';

// A key of a hardware keyboard as the characters a terminal would get, or null for a key that
// types nothing (the arrows, Home, the function keys: their names are words, not characters; a
// shortcut of the system's, with Cmd, Alt or Ctrl, but Ctrl-D).
function typed_by_key(event) {
    if (event.altKey || event.metaKey) return null;
    if (event.ctrlKey) return event.key === 'd' || event.key === 'D' ? '\x04' : null;
    if (event.key === 'Enter') return '\r';
    if (event.key === 'Backspace') return '\x7f';
    return event.key.length === 1 ? event.key : null;
}

// The terminal's colours in each scheme: the widget's own on dark, and a light one.
const themes = {
    dark: {},
    light: {
        background: '#ffffff',
        foreground: '#1a1a1a',
        cursor: '#1a1a1a',
        cursorAccent: '#ffffff',
        selectionBackground: '#b3d4fc',
    },
};

export function start_page({ Terminal, FitAddon, packed, worker_source }) {
    const $ = id => document.getElementById(id);
    const terminal_box = $('terminal'),
        status_line = $('status'),
        score_line = $('score');
    const new_game = $('new-game');
    const squares = [...document.querySelectorAll('#board .square')];
    const keys = [...document.querySelectorAll('#keys button')];
    follow_layout(document.querySelector('main'));
    follow_grid(squares);

    const light = matchMedia('(prefers-color-scheme: light)');
    const terminal = new Terminal({
        convertEol: true,
        scrollback: 5000,
        screenReaderMode: true,
        fontSize: 13,
        fontFamily: 'ui-monospace, Menlo, Consolas, monospace',
        theme: themes[light.matches ? 'light' : 'dark'],
    });
    light.addEventListener('change', () => {
        terminal.options.theme = themes[light.matches ? 'light' : 'dark'];
    });
    const fit = new FitAddon();
    terminal.loadAddon(fit);
    terminal.open(terminal_box);
    // The terminal's rows stay readable in the accessibility tree; what the program announces is
    // said once, in words, by the status line, not a second time character by character.
    for (const region of terminal_box.querySelectorAll('.live-region')) region.remove();
    // Tab moves on to the next control, as everywhere on the page: the program has no use for it.
    terminal.attachCustomKeyEventHandler(event => event.key !== 'Tab');
    fit.fit();
    new ResizeObserver(() => fit.fit()).observe(terminal_box);

    // The game running, or the last one.
    let typed = null; // its line discipline, while it runs
    let transcript = [],
        text = '',
        decoder = null,
        reader = output_reader(), // read at each write, from where the last read ended
        reading = reader('');
    let waiting = false; // the program waits for a line and none has been sent since it asked
    let heard = 0; // how many of the reading's events there were when the last line was sent
    let shown = Promise.resolve(); // the terminal's last write, done
    let confirming = null; // the timer of "end this game?", while it asks

    const life = new LifeCycle({
        packed,
        worker_source,
        on_change: () => changed(),
        on_write: (fd, bytes) => {
            write(bytes);
            if (fd !== 1) return;
            transcript.push(bytes);
            text += decoder.decode(bytes, { stream: true });
            reading = reader(text);
            show();
        },
        on_waiting: () => {
            waiting = true;
            show();
        },
    });
    // Every write, the program's and the echo of what is typed, moves `shown` on: the terminal
    // takes writes in order, so the last one's callback means all are taken.
    const write = bytes => {
        shown = new Promise(resolve => terminal.write(bytes, resolve));
    };
    const running = () => life.state === 'running';
    const asked_for_move = () => running() && waiting && /^(black|white)$/.test(reading.asking);
    const asked_for_level = () => running() && waiting && / level$/.test(reading.asking || '');

    // What the status line says: the announcements since the person last answered (the last
    // move always among them, until the next), then what the program waits for, or how the game
    // ended. Its text is set only when its words change, so that a screen reader says them once.
    function words() {
        if (life.state === 'loading' || life.state === 'compiling') return 'starting';
        if (life.state === 'failed') return `${life.reason}`;
        let said = reading.events.slice(heard);
        if (reading.last_move && !said.includes(reading.last_move))
            said = [reading.last_move, ...said];
        const parts = said.slice(-3).map(event => event_in_words(event, reading.score));
        // (Midway through a line the output says nothing new: the words stay as they were.)
        if (running())
            return (
                [...parts, waiting_in_words(reading)].filter(Boolean).join('. ') ||
                status_line.textContent
            );
        const end = life.end;
        const ending = 'trap' in end ? life.reason : ending_in_words(end.status, text);
        return `${[...parts, ending].join('. ')}: press Enter or tap "new game" to play again`;
    }
    function show() {
        show_board(squares, reading, asked_for_move());
        const active = {
            level: asked_for_level(),
            move: asked_for_move(),
            line: running(),
            enter: running() || life.state === 'ended',
        };
        // (Only what changed is touched: every write of the program comes here.)
        const inactive = (key, off) => {
            if (key.getAttribute('aria-disabled') !== String(off))
                key.setAttribute('aria-disabled', String(off));
        };
        for (const key of keys) inactive(key, !active[key.dataset.kind]);
        inactive(new_game, !running() && life.state !== 'ended');
        const said = words();
        if (status_line.textContent !== said) status_line.textContent = said;
        const score = score_in_words(reading.score);
        if (score_line.textContent !== score) score_line.textContent = score;
    }

    function play() {
        transcript = [];
        text = '';
        decoder = new TextDecoder();
        reader = output_reader();
        reading = reader('');
        waiting = false;
        heard = 0;
        status_line.textContent = 'starting'; // the last game's words are over
        terminal.reset();
        typed = new LineDiscipline(write, line => {
            waiting = false;
            heard = reading.events.length;
            life.send(line);
            show();
        });
        life.start();
    }
    // The end is said once the terminal shows everything written before it: it has taken every
    // write, and drawn its rows, which it does a frame or two later, or later still on a busy
    // device (hidden, in a page out of sight or folded away, it draws nothing: then the end is
    // not held up for long).
    async function changed() {
        if (life.state === 'ended') {
            typed = null;
            waiting = false;
            await shown;
            const seen = !document.hidden && terminal.element.offsetWidth > 0;
            await new Promise(resolve => {
                const drawn = terminal.onRender(() => (drawn.dispose(), resolve()));
                terminal.refresh(0, terminal.rows - 1);
                setTimeout(() => (drawn.dispose(), resolve()), seen ? 5000 : 250);
            });
        }
        show();
    }

    function stop_confirming() {
        if (!confirming) return;
        clearTimeout(confirming);
        confirming = null;
        new_game.textContent = 'new game';
        new_game.classList.remove('asking');
    }
    // A new game: after the end at once; during a game, once the person has said so a second
    // time, the game running is ended as closing its terminal would end it.
    function ask_for_new_game() {
        if (life.state === 'ended') return play();
        if (!running()) return;
        if (!confirming) {
            new_game.textContent = 'end this game?';
            new_game.classList.add('asking');
            confirming = setTimeout(stop_confirming, 6000);
            return;
        }
        stop_confirming();
        life.close();
        play();
    }

    // After the end, Enter starts a new game, and what was typed after it is the new game's.
    function type(data) {
        stop_confirming();
        if (!typed) {
            const enter = data.indexOf('\r');
            if (enter < 0 || life.state !== 'ended') return;
            play();
            data = data.slice(enter + 1);
        }
        typed.type(data);
    }
    // A key's line typed in place of what was typed so far (a tap on f4 plays f4).
    function press(key) {
        if (key.getAttribute('aria-disabled') === 'true') return;
        if (key.dataset.kind === 'enter' && !typed) return type('\r');
        if (['level', 'move'].includes(key.dataset.kind) || key.classList.contains('square'))
            typed.erase_line();
        type(key.dataset.keys);
    }
    // A tap or a click asks for no keyboard: nothing is left focused that would bring up the
    // on-screen one (a key pressed from the keyboard keeps its focus, to go on from there).
    function after_press(event) {
        if (event.detail > 0 && document.activeElement && document.activeElement !== document.body)
            document.activeElement.blur();
    }

    terminal.onData(type);
    // A hardware keyboard types into the game wherever the focus is, but for Enter and Space on a
    // control, which press it; on a square they press it only when nothing is typed on the line
    // (else Enter ends the line, and Space is a character of it). After the end, Enter on a key
    // that does nothing then (a square, a level) starts a new game, as it does elsewhere.
    document.addEventListener('keydown', event => {
        if (terminal_box.contains(event.target)) return; // the terminal types for itself
        const control = event.target.closest && event.target.closest('button, summary, a');
        if (event.key === 'Enter' && control && !typed) {
            if (control.getAttribute('aria-disabled') !== 'true') return;
            event.preventDefault();
            return type('\r');
        }
        if ((event.key === 'Enter' || event.key === ' ') && control) {
            if (!control.classList.contains('square') || !typed || typed.line.length === 0) return;
            event.preventDefault();
            return type(event.key === 'Enter' ? '\r' : ' ');
        }
        const data = typed_by_key(event);
        if (data === null) return;
        event.preventDefault();
        type(data);
    });
    for (const key of [...keys, ...squares])
        key.addEventListener('click', event => {
            press(key);
            after_press(event);
        });
    new_game.addEventListener('click', event => {
        ask_for_new_game();
        after_press(event);
    });
    $('save').addEventListener('click', event => {
        const link = document.createElement('a');
        link.href = URL.createObjectURL(new Blob(transcript, { type: 'text/plain' }));
        link.download = 'reversi-transcript.txt';
        link.click();
        setTimeout(() => URL.revokeObjectURL(link.href), 1000);
        after_press(event);
    });
    show();
    life.prepare().then(ready => ready && play());
}
