// The program's standard output read as a person reads the terminal: the last board printed,
// whether it follows a move, the squares of the hint when a person is asked to move, and what each
// line announces, in words for a screen reader. It reads what the program wrote and works out no
// rule of the game.

const columns = 'abcdefgh';
export const square_name = index => columns[index % 8] + (Math.floor(index / 8) + 1);

const header = '  a b c d e f g h\n';
const board_row = /^[1-8](?: [bwn]){8}$/;

// The last board printed whole in `text`: its 64 cells ('b', 'w' or 'n', square 0 first) and
// where it begins and ends.
function last_board(text) {
    for (let at = text.lastIndexOf(header); at >= 0; at = text.lastIndexOf(header, at - 1)) {
        const rows = text.slice(at + header.length).split('\n', 9);
        if (
            rows.length === 9 &&
            rows.slice(0, 8).every((r, i) => board_row.test(r) && r[0] === `${i + 1}`)
        )
            return {
                cells: rows
                    .slice(0, 8)
                    .map(r => r.slice(2).replace(/ /g, ''))
                    .join(''),
                start: at,
                end: at + header.length + 8 * 18,
            };
        if (at === 0) break;
    }
    return null;
}

// What the output shows now: `cells` of the last board (null before the first), `last_move` (the
// square of a "you put" right before that board, else null), `playable` (the hint's squares when
// the output ends at a person's move prompt after it, else none), `asking`: whose level ("black
// level", "white level") or whose move ("black", "white") a person is asked for, and `thinking`:
// which computer side's prompt the output ends at, while it chooses its square.
export function read_screen(text) {
    const screen = { cells: null, last_move: null, playable: [], asking: null, thinking: null };
    for (const side of ['black', 'white'])
        if (text.endsWith(`input ${side} ai level(0 is human).> `)) screen.asking = `${side} level`;
    const board = last_board(text);
    if (!board) return screen;
    screen.cells = board.cells;
    const moved = /you put ([a-h][1-8])\.\n$/.exec(
        text.slice(Math.max(0, board.start - 20), board.start),
    );
    if (moved) screen.last_move = moved[1];
    const levels = /\nblack=(\d+),white=(\d+)\n/.exec(text);
    const hint = /^you can put ((?:[a-h][1-8] )+)\n(black|wihte)> $/.exec(text.slice(board.end));
    if (levels && hint) {
        const side = hint[2] === 'black' ? 'black' : 'white';
        if (Number(levels[side === 'black' ? 1 : 2]) === 0) {
            screen.playable = hint[1].trim().split(' ');
            screen.asking = side;
        } else {
            screen.thinking = side;
        }
    }
    return screen;
}

// Says what each whole line of the output announces: a move with the side that made it, a pass,
// an entry refused, the result. The side is the one its prompt names, else (a move made at once,
// a pass) the one after the last move or pass.
export class Narrator {
    constructor() {
        this.side = 'black';
        this.partial = '';
    }

    // Takes more of the output; gives the announcements of the lines it ends.
    take(text) {
        const lines = (this.partial + text).split('\n');
        this.partial = lines.pop();
        const said = [];
        for (const line of lines) {
            const prompt = /(black|wihte)> (?!.*> )/.exec(line);
            if (prompt) this.side = prompt[1] === 'black' ? 'black' : 'white';
            let m;
            if ((m = /you put ([a-h][1-8])\.$/.exec(line))) {
                said.push(`${this.side} put ${m[1]}`);
                this.turn();
            } else if (line === 'pass') {
                said.push(`${this.side} passes`);
                this.turn();
            } else if ((m = /can't put(\d+)$/.exec(line))) {
                const square = Number(m[1]);
                said.push(
                    square < 64
                        ? `can't put on ${square_name(square)}`
                        : "can't put: that is no square",
                );
            } else if (line === 'black won' || line === 'white won') {
                said.push(line);
            } else if (line === 'drow') {
                said.push('a draw');
            }
        }
        return said;
    }

    turn() {
        this.side = this.side === 'black' ? 'white' : 'black';
    }
}
