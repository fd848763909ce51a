/*
 * Scans the squares once, testing empty ones for moves and counting stones for the result.
 */
#include "judge.hpp"

#include "rules.hpp"

char judge(const Board& board) {
    int blacks = 0;
    int whites = 0;
    for (int pos = 0; pos < board_cells; ++pos) {
        if (board[pos] == empty) {
            if (can_put(board, pos, black)) return 0;
            if (can_put(board, pos, white)) return 0;
        } else if (board[pos] == black) {
            ++blacks;
        } else if (board[pos] == white) {
            ++whites;
        }
    }
    // Reached only when neither colour can move, whether or not the board is full.
    if (blacks > whites) return black;
    if (blacks < whites) return white;
    return 'd';
}
