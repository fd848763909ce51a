#include "packed_search.hpp"

#include "cpu/evaluation.hpp"
#include "cpu/packed_evaluation.hpp"

inline namespace REVERSI_ISA {
namespace {

// Every move of a level with the position it leads to and the replies there, made eight at a
// time: each stage is one loop over independent positions, which the compiler vectorizes.
struct Children {
    // Room for every square, rounded up to whole groups of eight.
    static constexpr int room = board_cells + 8;
    int count = 0;
    int square[room];
    Mask stone[room], mover[room], other[room], replies[room];
};

void make_children(Mask own, Mask opp, Mask moves, Children& c) {
    int n = 0;
    for (; moves; moves &= moves - 1, ++n) {
        c.square[n] = first_square(moves);
        c.stone[n] = Mask{1} << c.square[n];
    }
    c.count = n;
    for (int i = n; i < n + 7; ++i) c.stone[i] = 0;  // padding: a stone nowhere turns nothing
    for (int i = 0; i < n; i += 8) {
        Mask turned[8];
        flipped_stones_x8(own, opp, c.stone + i, turned);
        for (int k = 0; k < 8; ++k) {
            c.mover[i + k] = own | turned[k] | c.stone[i + k];
            c.other[i + k] = opp & ~turned[k];
        }
        legal_moves_x8(c.other + i, c.mover + i, c.replies + i);
    }
}

// True when neither side has a square left after the move.
bool over(const Children& c, int i) {
    return c.replies[i] == 0 && legal_moves(c.mover[i], c.other[i]) == 0;
}

// The last level, where every move's position is scored at once. A move changes the weighted
// squares by its own square's weight and twice the weight of each stone it turns, so that term
// is taken once for the level and brought up to date per move: the same sum as scoring afresh.
Score last_level(Mask own, Mask opp, Mask moves) {
    Children c;
    make_children(own, opp, moves, c);
    const std::int32_t position = packed_eval_position(own, opp);
    std::int32_t counted[Children::room];  // the terms made of population counts, in one loop
    for (int i = 0; i < c.count; ++i)
        counted[i] = 2 * packed_weight(opp & ~c.other[i]) + count_stones(c.replies[i]);
    Score best = score_lost;
    for (int i = 0; i < c.count; ++i) {
        const Score value = over(c, i) ? packed_finished(c.mover[i], c.other[i])
                                       : position + weight_table[c.square[i]] + counted[i] +
                                             packed_eval_corner(c.mover[i], c.other[i]);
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
    Children c;
    make_children(own, opp, moves, c);
    Score best = score_lost;
    for (int i = 0; i < c.count && best != score_won; ++i) {
        const Score value = over(c, i)
                                ? packed_finished(c.mover[i], c.other[i])
                                : packed_search(c.other[i], c.mover[i], c.replies[i], depth - 1);
        best = value > best ? value : best;
    }
    return best;
}

int packed_children(Mask own, Mask opp, Mask moves, Packed* next, Mask* next_moves, Score& ended) {
    Children c;
    make_children(own, opp, moves, c);
    int n = 0;
    for (int i = 0; i < c.count; ++i) {
        if (over(c, i)) {
            const Score value = packed_finished(c.mover[i], c.other[i]);
            ended = value > ended ? value : ended;
            continue;
        }
        next[n] = {c.other[i], c.mover[i]};
        next_moves[n++] = c.replies[i];
    }
    return n;
}

}  // namespace REVERSI_ISA
