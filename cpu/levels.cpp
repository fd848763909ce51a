#include "levels.hpp"

#include "board/exit_status.hpp"
#include "board/internal_error.hpp"
#include "board/judge.hpp"
#include "board/move_list.hpp"
#include "board/rules.hpp"
#include "cpu/evaluation.hpp"
#include "cpu/lookahead.hpp"
#include "cpu/random.hpp"

int cpu(const Board& board, Colour colour, int level) {
    MoveList list;
    get_put_list(board, colour, list);
    if (level == 0) internal_error(status_level_error, "error in cpu.level0 is human,not ai\n");
    if (level < 0 || level > 3)
        internal_error(status_level_error, "error in cpu.level%d isn't defined.\n", level);
    const int n = count_list(list);
    if (n == 0)
        internal_error(status_level_error, "error in cpu.no square to put for %c.\n", colour);
    if (level == 1) return list[random_draw(n)];
    if (level == 2) return cpu_level2(board, colour, list);
    return cpu_level3(board, colour, list, 4);
}

// The number of candidates left, this one included, is added to a position's score: of two
// moves that score alike, the one earlier in the list wins.
int cpu_level2(const Board& board, Colour colour, const MoveList& list) {
    revturn(colour);  // a bad colour ends the process before any move is tried
    Score best = score_lost;
    int ties[list_capacity];
    int tie_count = 0;
    ties[0] = list[0];
    for (int i = 0; list[i] != list_end; ++i) {
        Board work;
        copy_board(work, board);
        put_stone(work, list[i], colour);
        const char result = judge(work);
        const Score score =
            result ? win_app(result, colour)
                   : eval_position(work, colour) + eval_corner(work, colour) + count_list(list + i);
        if (score > best) {
            best = score;
            ties[0] = list[i];
            tie_count = 0;
        } else if (score == best) {
            ties[++tie_count] = list[i];
        }
    }
    if (tie_count > 0) ties[0] = ties[random_draw(tie_count + 1)];
    return ties[0];
}
