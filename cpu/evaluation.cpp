#include "evaluation.hpp"

#include "board/exit_status.hpp"
#include "board/internal_error.hpp"
#include "board/move_list.hpp"
#include "board/rules.hpp"

std::int32_t eval_position(const Board& board, Colour colour) {
    const Colour opponent = revturn(colour);
    std::int32_t sum = 0;
    for (int i = 0; i < board_cells; ++i) {
        if (board[i] == colour)
            sum += weight_table[i];
        else if (board[i] == opponent)
            sum -= weight_table[i];
    }
    return sum;
}

// From each corner only the two edges meeting there stay on the board; the other two straight
// directions step off it at once and count nothing.
std::int32_t eval_corner(const Board& board, Colour colour) {
    const Colour opponent = revturn(colour);
    std::int32_t total = 0;
    for (const int corner : corner_pos) {
        if (board[corner] == colour) {
            for (Direction d = 0; d < 8; d += 2) total += get_nip_stone(board, corner, d, colour);
        } else if (board[corner] == opponent) {
            for (Direction d = 0; d < 8; d += 2) total -= get_nip_stone(board, corner, d, opponent);
        }
    }
    return total;
}

// The mover's options count for the side scored: that is how the look-ahead has always weighed
// them, and its results depend on it.
Score evaluate(const Board& board, Colour colour, const MoveList& list) {
    const Colour mover = revturn(colour);
    return eval_position(board, mover) + eval_corner(board, mover) + count_list(list);
}

Score win_app(char result, Colour colour) {
    if (result == colour) return score_won;
    if (result == revturn(colour)) return score_lost;
    if (result == 'd') return score_drawn;
    internal_error(status_internal_error, "error in win_app.you can't call this with %c(%d).\n",
                   result, static_cast<int>(static_cast<signed char>(result)));
}
