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

const board_lines = / {2}a b c d e f g h\n((?:[1-8](?: [bwn]){8}\n){8})/y;
// The start of a board, up to the end of the output: its heading and its rows so far.
const board_start = / {2}a b c d e f g h\n(?:[1-8](?: [bwn]){8}\n){0,7}(?:[1-8][ bwn]*)?$/y;
const level_prompt = /input (black|white) ai level\(0 is human\)\.> $/;
const level_prompt_room = 'input white ai level(0 is human).> '.length;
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
export const read_output = text => output_reader()(text);

// A reader of one game's output as it grows: each call is given the whole output so far, which
// begins with what the last call was given, and returns what read_output would, having read only
// what was added (a game's output is read at each of its writes, and a long game writes some
// thousand). The returned readings share their `events`, which only grow, and a move's event
// gets its side and the stones it turned once its board has come.
export function output_reader() {
    let levels = null,
        cells = null, // the last board's
        score = null,
        last_move = null;
    const events = [];
    let side = 'black'; // to move, as far as the output has told
    let at = 0; // how far the lines are read: up to the first line not yet ended
    let board_end = 0; // where the last board ends
    let placed = null; // a move whose board is still to come

    return function read(text) {
        if (!levels) {
            const found = /\nblack=(\d+),white=(\d+)\n/.exec(text);
            if (found) {
                levels = { black: Number(found[1]), white: Number(found[2]) };
                at = board_end = found.index + found[0].length;
            }
        }
        if (levels) read_lines(text);
        return { levels, cells, score, events, last_move, ...waiting_at_end(text) };
    };

    function read_lines(text) {
        for (;;) {
            board_lines.lastIndex = at;
            const board = board_lines.exec(text);
            if (board) {
                const now = cells_of(board[1]);
                if (placed) {
                    placed.side = now[square_index(placed.square)] === 'b' ? 'black' : 'white';
                    for (let i = 0; i < 64; ++i)
                        if (cells[i] !== now[i] && square_name(i) !== placed.square)
                            placed.turned.push(square_name(i));
                    side = other(placed.side);
                    placed = null;
                }
                cells = now;
                const stones = cell => now.split(cell).length - 1;
                score = { black: stones('b'), white: stones('w') };
                at = board_end = at + board[0].length;
                continue;
            }
            // A board whose rows are still to come is read once they have come.
            board_start.lastIndex = at;
            if (board_start.test(text)) break;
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
                events.push((last_move = placed));
            } else if (line === 'pass') {
                events.push({ kind: 'pass', side });
                side = other(side);
            } else if ((m = /can't put(\d+)$/.exec(line))) {
                const square = Number(m[1]);
                events.push({ kind: 'refused', square: square < 64 ? square_name(square) : null });
            } else if ((m = /^(?:(black|white) won|drow)$/.exec(line))) {
                events.push({ kind: 'result', winner: m[1] || null });
            }
        }
    }

    // What the output ends at: `asking`, `playable` and `thinking`.
    function waiting_at_end(text) {
        const waiting = { asking: null, playable: [], thinking: null };
        const level = level_prompt.exec(text.slice(-level_prompt_room));
        if (level) waiting.asking = `${level[1]} level`;
        if (!levels) return waiting;
        const last = events[events.length - 1];
        if (last && last.kind === 'result') return waiting;
        const to_move = placed ? other(side) : side; // its board is still to come
        const hint = /^you can put ((?:[a-h][1-8] )+)\n(black|wihte)> $/.exec(
            text.slice(board_end),
        );
        if (hint && levels[prompt_side[hint[2]]] === 0) {
            waiting.asking = prompt_side[hint[2]];
            waiting.playable = hint[1].trim().split(' ');
        } else if (levels[to_move] !== 0) {
            waiting.thinking = to_move;
        }
        return waiting;
    }
}
