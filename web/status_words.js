// What the page says in words of what the program printed (output_reader.js's reading): each
// announcement, what the program waits for, and the count of stones, as the status line and
// the score line say them and a screen reader reads them out.

// Squares as a list in words: "d4", "d4 and d5", "c3, d4 and e5".
function listed(squares) {
    if (squares.length < 2) return squares.join('');
    return `${squares.slice(0, -1).join(', ')} and ${squares[squares.length - 1]}`;
}

// One event of the reading; `score` is the last board's, which the result is told with.
export function event_in_words(event, score) {
    switch (event.kind) {
        case 'move': {
            const turning = event.turned.length ? `, turning ${listed(event.turned)}` : '';
            return event.forced
                ? `${event.side}'s only square, ${event.square}, played for it${turning}`
                : `${event.side} put ${event.square}${turning}`;
        }
        case 'pass':
            return `${event.side} passes`;
        case 'refused':
            return event.square ? `can't put on ${event.square}` : "can't put: that is no square";
        case 'result': {
            if (!event.winner) return `a draw, ${score.black} to ${score.white}`;
            const loser = event.winner === 'black' ? 'white' : 'black';
            return `${event.winner} won, ${score[event.winner]} to ${score[loser]}`;
        }
    }
    return '';
}

// What the program waits for, if anything: a person's level or move, or a computer's move.
export function waiting_in_words({ asking, thinking }) {
    if (asking === 'black level' || asking === 'white level')
        return `${asking.split(' ')[0]}'s level: 0 for a person, 1 to 3 for the computer`;
    if (asking) return `${asking} to move: tap a square`;
    return thinking ? `${thinking} is thinking` : '';
}

export const score_in_words = score => (score ? `black ${score.black}, white ${score.white}` : '');
