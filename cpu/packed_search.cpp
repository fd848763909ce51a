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
    Score best = score_lost;
    for (; moves; moves &= moves - 1) {
        const int pos = std::countr_zero(moves);
        const auto [other, mover] = play_move(own, opp, pos);
        const Mask replies = legal_moves(other, mover);
        Score value;
        if (replies == 0 && legal_moves(mover, other) == 0)
            value = finished(mover, other);
        else
            value = position + weight_table[pos] + 2 * packed_weight(opp & ~other) +
                    packed_eval_corner(mover, other) + count_stones(replies);
        if (value > best) {
            best = value;
            if (best == score_won) break;
        }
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
