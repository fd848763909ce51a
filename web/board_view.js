// The 64 square keys as the board a person plays on: each shows the stone that the program's last
// board has on its square, the squares of a person's hint are marked as playable and the last
// move as such, and each key is named for a screen reader by all of that ("d3, white, last
// move"). What it shows comes from read_screen; a tap on a key still types its square.
import { square_name } from './output_reader.js';

// `keys`: the 64 buttons, square 0 (a1) first. `screen`: what read_screen gave; `playing`:
// whether the program still runs (after its end nothing is playable).
export function show_board(keys, screen, playing) {
    for (let i = 0; i < 64; ++i) {
        const name = square_name(i);
        const cell = screen.cells ? screen.cells[i] : 'n';
        const stone = cell === 'b' ? 'black' : cell === 'w' ? 'white' : 'empty';
        const playable = playing && screen.playable.includes(name);
        const last = screen.last_move === name;
        const label = `${name}, ${stone}${playable ? ', you can put here' : ''}${last ? ', last move' : ''}`;
        const key = keys[i];
        if (key.getAttribute('aria-label') === label) continue;
        key.setAttribute('aria-label', label);
        key.dataset.stone = stone;
        key.classList.toggle('playable', playable);
        key.classList.toggle('last', last);
    }
}
