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
    Mask stone[room], turned[room], mover[room], other[room], replies[room];
};

void make_children(Mask own, Mask opp, Mask moves, Children& c) {
    int n = 0;
    for (; moves; moves &= moves - 1, ++n) {
        c.square[n] = first_square(moves);
        c.stone[n] = Mask{1} << c.square[n];
    }
    c.count = n;
    for (int i = n; i < n + 7; ++i) c.stone[i] = 0;  // padding: a stone nowhere turns nothing
    Mask owns[8], opps[8];  // the same position in every lane
    for (int k = 0; k < 8; ++k) owns[k] = own, opps[k] = opp;
    for (int i = 0; i < n; i += 8) {
        flipped_stones_x8(owns, opps, c.stone + i, c.turned + i);
        for (int k = i; k < i + 8; ++k) {
            c.mover[k] = own | c.turned[k] | c.stone[k];
            c.other[k] = opp & ~c.turned[k];
        }
        legal_moves_x8(c.other + i, c.mover + i, c.replies + i);
    }
}

// True when neither side has a square left after the move.
bool over(const Children& c, int i) {
    return c.replies[i] == 0 && legal_moves(c.mover[i], c.other[i]) == 0;
}

// Leaves of the last level, gathered from the positions of one node above it and scored eight
// at a time. A position has about ten moves, so scoring each position's moves on their own
// leaves many of the eight lanes empty; gathered, the groups are full.
//
// A move changes the weighted squares by its own square's weight and twice the weight of each
// stone it turns, so that term is taken once for a position and brought up to date per move:
// the same sum as scoring afresh.
struct Leaves {
    static constexpr int room = 64;  // scored when full: small enough to stay in the first cache
    int count = 0;
    // The side that moves to the leaf, its opponent, the stone it puts down, and the weighted
    // squares of the position before the move together with the weight of that stone.
    Mask own[room], opp[room], stone[room];
    std::int32_t base[room];
    // Each leaf, worked out in stages of one loop each.
    Mask turned[room], mover[room], other[room], replies[room], edges[room];
    std::int32_t counted[room];  // the terms made of population counts
};

// The largest score of the leaves gathered so far; empties l.
Score score_leaves(Leaves& l) {
    const int n = l.count;
    for (int i = n; i % 8 != 0; ++i) l.own[i] = l.opp[i] = l.stone[i] = 0;  // lanes unused
    for (int i = 0; i < n; i += 8) {
        flipped_stones_x8(l.own + i, l.opp + i, l.stone + i, l.turned + i);
        for (int k = i; k < i + 8; ++k) {
            l.mover[k] = l.own[k] | l.turned[k] | l.stone[k];
            l.other[k] = l.opp[k] & ~l.turned[k];
        }
        legal_moves_x8(l.other + i, l.mover + i, l.replies + i);
    }
    counted_terms(n, l.base, l.turned, l.replies, l.counted);
    for (int i = 0; i < n; ++i) l.edges[i] = edge_indices(l.mover[i], l.other[i]);
    Score best = score_lost;
    for (int i = 0; i < n; ++i) {
        const bool over = l.replies[i] == 0 && legal_moves(l.mover[i], l.other[i]) == 0;
        const Score value = over ? packed_finished(l.mover[i], l.other[i])
                                 : l.counted[i] + edges_value(l.edges[i]);
        best = value > best ? value : best;
    }
    l.count = 0;
    return best;
}

// Gathers the leaves after every move of `own`, scoring them whenever the room is full;
// `position` is packed_eval_position(own, opp).
void gather_leaves(Leaves& l, Mask own, Mask opp, Mask moves, std::int32_t position, Score& best) {
    for (; moves; moves &= moves - 1) {
        if (l.count == Leaves::room) {
            const Score value = score_leaves(l);
            best = value > best ? value : best;
        }
        const int square = first_square(moves);
        l.own[l.count] = own;
        l.opp[l.count] = opp;
        l.stone[l.count] = Mask{1} << square;
        l.base[l.count++] = position + weight_table[square];
    }
}

// The last level on its own, where the search starts at depth 0 or less.
Score last_level(Mask own, Mask opp, Mask moves) {
    Leaves l;
    Score best = score_lost;
    gather_leaves(l, own, opp, moves, packed_eval_position(own, opp), best);
    const Score value = score_leaves(l);
    return value > best ? value : best;
}

// One level above the last: its value is the largest of its children's, and each of those is
// the largest of its leaves, so the leaves of all the children are scored together. A child
// where the side to move must pass has the leaves of the other side's moves. A child's weighted
// squares are its parent's brought up to date, as for a leaf.
Score last_two_levels(Mask own, Mask opp, Mask moves) {
    Children c;
    make_children(own, opp, moves, c);
    const std::int32_t position = packed_eval_position(own, opp);
    Leaves l;
    Score best = score_lost;
    for (int i = 0; i < c.count && best != score_won; ++i) {
        const std::int32_t after =
            position + weight_table[c.square[i]] + 2 * turned_weight(c.turned[i]);
        if (over(c, i)) {
            const Score value = packed_finished(c.mover[i], c.other[i]);
            best = value > best ? value : best;
        } else if (c.replies[i] == 0) {
            gather_leaves(l, c.mover[i], c.other[i], legal_moves(c.mover[i], c.other[i]), after,
                          best);
        } else {
            gather_leaves(l, c.other[i], c.mover[i], c.replies[i], -after, best);
        }
    }
    const Score value = score_leaves(l);
    return value > best ? value : best;
}

}  // namespace

// Every level takes the maximum of its moves. Once it holds the largest score no later move can
// raise it, so the level stops there; the value is the same as trying them all.
Score packed_search(Mask own, Mask opp, Mask moves, int depth) {
    if (moves == 0) return packed_search(opp, own, legal_moves(opp, own), depth - 1);  // a pass
    if (depth <= 0) return last_level(own, opp, moves);
    if (depth == 1) return last_two_levels(own, opp, moves);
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
