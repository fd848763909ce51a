// The 64 square keys as the board a person plays on: each shows the stone that the program's last
// board has on its square; the squares of a person's hint are marked as playable while the
// program waits for that person's move, the last move and the stones it turned as such, and
// each key is named for a screen reader by all of that ("d3, white, last move"). A key that
// would type nothing now says so (aria-disabled). The board is one Tab stop, a grid that the
// arrow keys move through.
import { square_name } from './output_reader.js';

// `keys`: the 64 buttons, square 0 (a1) first. `reading`: what read_output gave; `active`:
// whether a tap on a square plays it now (the program waits for a person's move).
export function show_board(keys, reading, active) {
    const move = reading.last_move;
    for (let i = 0; i < 64; ++i) {
        const name = square_name(i);
        const cell = reading.cells ? reading.cells[i] : 'n';
        const stone = cell === 'b' ? 'black' : cell === 'w' ? 'white' : 'empty';
        const playable = active && reading.playable.includes(name);
        const last = !!move && move.square === name;
        const turned = !!move && move.turned.includes(name);
        const label =
            `${name}, ${stone}${playable ? ', you can put here' : ''}` +
            `${last ? ', last move' : ''}${turned ? ', turned' : ''}`;
        // (Only what changed is touched: every write of the program comes here.)
        const key = keys[i];
        if (key.getAttribute('aria-label') === label && key.dataset.active === String(active))
            continue;
        key.setAttribute('aria-label', label);
        key.dataset.stone = stone;
        key.classList.toggle('playable', playable);
        key.classList.toggle('last', last);
        key.classList.toggle('turned', turned);
        key.dataset.active = String(active);
        key.setAttribute('aria-disabled', String(!active));
    }
}

// The grid's keys (the arrows; Home and End to a row's ends, with Ctrl to a1 and h8) move the
// focus among the squares, and the square last focused is the board's one Tab stop.
export function follow_grid(keys) {
    const focus = i => {
        for (const key of keys) key.tabIndex = -1;
        keys[i].tabIndex = 0;
        keys[i].focus();
    };
    keys.forEach((key, i) => {
        key.addEventListener('focus', () => {
            for (const other of keys) other.tabIndex = other === key ? 0 : -1;
        });
        key.addEventListener('keydown', event => {
            const row = i >> 3,
                column = i & 7;
            const to = {
                ArrowLeft: column > 0 ? i - 1 : i,
                ArrowRight: column < 7 ? i + 1 : i,
                ArrowUp: row > 0 ? i - 8 : i,
                ArrowDown: row < 7 ? i + 8 : i,
                Home: event.ctrlKey ? 0 : row * 8,
                End: event.ctrlKey ? 63 : row * 8 + 7,
            }[event.key];
            if (to === undefined || event.altKey || event.metaKey) return;
            event.preventDefault();
            event.stopPropagation(); // they move the focus and type nothing
            focus(to);
        });
    });
}
