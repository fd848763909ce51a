/*
 * Converts between the cell array and two masks relative to the side to move.
 */
#include "bitboard.hpp"

Packed pack(const Board& board, Colour to_move) {
    Packed p{0, 0};
    for (int i = 0; i < board_cells; ++i) {
        // Any non-empty cell that is not to_move's goes into opp, unchecked.
        if (board[i] == empty) continue;
        (board[i] == to_move ? p.own : p.opp) |= Mask{1} << i;
    }
    return p;
}

void unpack(const Packed& position, Colour to_move, Board& board) {
    const Colour other = to_move == black ? white : black;
    for (int i = 0; i < board_cells; ++i) {
        const Mask bit = Mask{1} << i;
        board[i] = position.own & bit ? to_move : position.opp & bit ? other : empty;
    }
}
