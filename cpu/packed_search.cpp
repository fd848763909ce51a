#include "packed_search.hpp"

#include "cpu/evaluation.hpp"
#include "cpu/packed_evaluation.hpp"

namespace {

// The score of a finished game for the side `own`.
Score finished(Mask own, Mask opp) {
    const int mine = count_stones(own), theirs = count_stones(opp);
    return mine > theirs ? score_won : mine < theirs ? score_lost : score_drawn;
}

// The last level, where every move's position is scored at once. A move changes the weighted
// squares by its own square's weight and twice the weight of each stone it turns, so that term
// is taken once for the level and brought up to date per move: the same sum as scoring afresh.
Score last_level(Mask own, Mask opp, Mask moves) {
    const std::int32_t position = packed_eval_position(own, opp);
    // Stage by stage, so that the moves' independent work overlaps instead of waiting in line.
    // Room for every square, rounded up to the four positions taken at once.
    Mask movers[board_cells + 3], others[board_cells + 3], replies[board_cells + 3];
    std::int32_t gains[board_cells];
    int n = 0;
    for (; moves; moves &= moves - 1, ++n) {
        const int pos = std::countr_zero(moves);
        const auto [other, mover] = play_move(own, opp, pos);
        movers[n] = mover;
        others[n] = other;
        gains[n] = weight_table[pos] + 2 * packed_weight(opp & ~other);
    }
    for (int i = n; i < n + 3; ++i) movers[i] = others[i] = 0;
    for (int i = 0; i < n; i += 4) legal_moves_x4(others + i, movers + i, replies + i);
    Score best = score_lost;
    for (int i = 0; i < n; ++i) {
        Score value;
        if (replies[i] == 0 && legal_moves(movers[i], others[i]) == 0)
            value = finished(movers[i], others[i]);
        else
            value = position + gains[i] + packed_eval_corner(movers[i], others[i]) +
                    count_stones(replies[i]);
        best = value > best ? value : best;
    }
    return best;
}

}  // namespace

// Every level takes the maximum of its moves. Once it holds the largest score no later move can
// raise it, so the level stops there; the value is the same as trying them all.
Score packed_search(Mask own, Mask opp, Mask moves, int depth) {
    if (moves == 0) return packed_search(opp, own, legal_moves(opp, own), depth - 1);  // a pass
    if (depth <= 0) return last_level(own, opp, moves);
    Score best = score_lost;
    for (; moves; moves &= moves - 1) {
        const auto [other, mover] = play_move(own, opp, std::countr_zero(moves));
        const Mask replies = legal_moves(other, mover);
        Score value;
        if (replies == 0 && legal_moves(mover, other) == 0)
            value = finished(mover, other);
        else
            value = packed_search(other, mover, replies, depth - 1);
        if (value > best) {
            best = value;
            if (best == score_won) break;
        }
    }
    return best;
}

Score packed_read_ahead(const Board& board, Colour colour, const MoveList&, int depth) {
    const Packed p = pack(board, colour);
    return packed_search(p.own, p.opp, legal_moves(p.own, p.opp), depth);
}
