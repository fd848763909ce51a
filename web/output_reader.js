// The program's standard output read as a person reads the terminal: the levels it was given,
// each board it printed, what each line announces (a move and the stones it turned, a pass, an
// entry refused, the result), and what the output ends at: a person asked for a level or a
// move, with the squares of the hint, or a computer side to move. It reads what the program
// wrote and works out no rule of the game: a move's side is the colour that the next board shows
// on its square, the stones it turned are the others that board changed, and the side to move
// is the one that the last move, pass or prompt leaves it to.

const columns = 'abcdefgh';
export const square_name = index => columns[index % 8] + (Math.floor(index / 8) + 1);
const square_index = name => columns.indexOf(name[0]) + 8 * (Number(name[1]) - 1);

const board_lines = /^ {2}a b c d e f g h\n((?:[1-8](?: [bwn]){8}\n){8})/;
const level_prompt = /input (black|white) ai level\(0 is human\)\.> $/;
const prompt_side = { black: 'black', wihte: 'white' };
const other = side => (side === 'black' ? 'white' : 'black');

// The 64 cells ('b', 'w' or 'n', a1 first) of a board's eight rows.
const cells_of = rows =>
    rows
        .trim()
        .split('\n')
        .map(row => row.slice(2).replace(/ /g, ''))
        .join('');

// What `text`, the output so far, shows:
// - `levels`: { black, white } once the levels line is written, else null;
// - `cells`: the last board's cells (null before the first), and `score`: its counts of stones,
//   { black, white };
// - `events`: what the lines announce, in order, each one of
//   { kind: 'move', side, square, turned: [squares], forced }, { kind: 'pass', side },
//   { kind: 'refused', square } (null for an entry that is no square),
//   { kind: 'result', winner } ('black', 'white', or null for a draw);
// - `last_move`: the last 'move' event, or null;
// - `asking`: 'black level' or 'white level' at a level prompt, the side ('black', 'white') at a
//   person's move prompt, else null; `playable`: the hint's squares at a person's move prompt;
// - `thinking`: the computer side that is to move, until its move is written.
export function read_output(text) {
    const reading = {
        levels: null,
        cells: null,
        score: null,
        events: [],
        last_move: null,
        asking: null,
        playable: [],
        thinking: null,
    };
    const level = level_prompt.exec(text);
    if (level) reading.asking = `${level[1]} level`;
    const levels = /\nblack=(\d+),white=(\d+)\n/.exec(text);
    if (!levels) return reading;
    reading.levels = { black: Number(levels[1]), white: Number(levels[2]) };

    let side = 'black'; // to move, as far as the output has told
    let at = levels.index + levels[0].length;
    let board_end = at; // where the last board ends
    let before = null; // the board before the last move
    let placed = null; // a move whose board is still to come
    for (;;) {
        const board = board_lines.exec(text.slice(at));
        if (board) {
            const cells = cells_of(board[1]);
            if (placed) {
                placed.side = cells[square_index(placed.square)] === 'b' ? 'black' : 'white';
                for (let i = 0; i < 64; ++i)
                    if (before[i] !== cells[i] && square_name(i) !== placed.square)
                        placed.turned.push(square_name(i));
                side = other(placed.side);
                placed = null;
            }
            reading.cells = before = cells;
            at = board_end = at + board[0].length;
            continue;
        }
        const end = text.indexOf('\n', at);
        if (end < 0) break;
        const line = text.slice(at, end);
        at = end + 1;
        const prompt = /(black|wihte)> /.exec(line);
        if (prompt) side = prompt_side[prompt[1]];
        let m;
        if ((m = /you put ([a-h][1-8])\.$/.exec(line))) {
            // Made at once, with no prompt before it, when it was the side's only square.
            placed = { kind: 'move', side, square: m[1], turned: [], forced: !prompt };
            reading.events.push((reading.last_move = placed));
        } else if (line === 'pass') {
            reading.events.push({ kind: 'pass', side });
            side = other(side);
        } else if ((m = /can't put(\d+)$/.exec(line))) {
            const square = Number(m[1]);
            reading.events.push({
                kind: 'refused',
                square: square < 64 ? square_name(square) : null,
            });
        } else if ((m = /^(?:(black|white) won|drow)$/.exec(line))) {
            reading.events.push({ kind: 'result', winner: m[1] || null });
        }
    }
    if (placed) side = other(side); // its board is still to come
    if (reading.cells) {
        const stones = cell => reading.cells.split(cell).length - 1;
        reading.score = { black: stones('b'), white: stones('w') };
    }
    const last = reading.events[reading.events.length - 1];
    if (last && last.kind === 'result') return reading;

    const hint = /^you can put ((?:[a-h][1-8] )+)\n(black|wihte)> $/.exec(text.slice(board_end));
    if (hint && reading.levels[prompt_side[hint[2]]] === 0) {
        reading.asking = prompt_side[hint[2]];
        reading.playable = hint[1].trim().split(' ');
    } else if (reading.levels[side] !== 0) {
        reading.thinking = side;
    }
    return reading;
}
