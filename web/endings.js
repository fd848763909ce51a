// How the program ended, in words, from its exit status: the program's own list of statuses
// (board/exit_status.hpp), each said as a player would want to hear it. A status not in the
// list, or none at all (a module that stopped on a trap), is an internal error.
const endings = [
    [
        0,
        transcript => (/(won|drow)\n$/.test(transcript) ? 'the game is over' : 'you quit the game'),
    ],
    [1, () => 'the program stopped on an internal error in its rules or evaluation'],
    [2, () => 'the input ended before the game did'],
    [3, () => 'the program could not write its output'],
    [64, () => 'the program was given an argument it does not take'],
    [255, () => 'the program stopped on an internal error: a computer level that does not exist'],
];

export function ending_in_words(status, transcript) {
    const ending = endings.find(([s]) => s === status);
    return ending ? ending[1](transcript) : 'the program stopped on an internal error';
}
