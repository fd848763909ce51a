// The rules on a packed position: one 64-bit mask of stones for each side, bit i for square i
// (a1 = bit 0, h1 = bit 7, a8 = bit 56). They give the answers of the board-array rules many
// times faster, for the look-ahead.
#pragma once

#include <cstdint>

#include "board/isa.hpp"
#include "board/types.hpp"

using Mask = std::uint64_t;

// The side to move and its opponent.
struct Packed {
    Mask own;
    Mask opp;
};

Packed pack(const Board& board, Colour to_move);
void unpack(const Packed& position, Colour to_move, Board& board);

inline namespace REVERSI_ISA {

// Builtins rather than <bit>: a library template compiled into a vector variant could be the
// copy the linker keeps for every caller.
inline int count_stones(Mask m) {
    return __builtin_popcountll(m);
}

// The lowest square of a non-empty mask.
inline int first_square(Mask m) {
    return __builtin_ctzll(m);
}

namespace packed_detail {

inline constexpr Mask not_column_a = 0xfefefefefefefefeull;
inline constexpr Mask not_column_h = 0x7f7f7f7f7f7f7f7full;
inline constexpr Mask inner_columns = not_column_a & not_column_h;

// The eight directions are shifts of a mask: E +1, W -1, S +8, N -8, SE +9, NW -9, SW +7,
// NE -7. A run of opponent stones may only cover the inner columns when the direction moves
// sideways: a run that reached column a or h could wrap round onto the next row.
//
// Each direction is worked for several positions side by side: every loop below does the same
// work on `lanes` independent masks, one vector register's worth, which the compiler turns into
// vector instructions. Eight positions are worked a register at a time: with all eight in one
// pass, AVX2's sixteen registers of four lanes could not hold a direction's masks, and the
// compiler would keep some of them on the stack. The one-position functions use the first lane.
#if defined(__AVX512F__)
inline constexpr int lanes = 8;
#elif defined(__AVX2__)
inline constexpr int lanes = 4;
#else
inline constexpr int lanes = 2;  // SSE2 and NEON
#endif

template <int s>
constexpr Mask shift(Mask m) {
    if constexpr (s > 0)
        return m << s;
    else
        return m >> -s;
}

// The squares of `pass` in a run that starts next to `from` along s, up to six long: grown one
// square, then two squares a step through `pairs`, the squares of `pass` whose neighbour one
// step back passes too. Both ways of a direction share the pairs, moved by a step.
template <int s>
constexpr Mask run_from(Mask from, Mask pass, Mask pairs) {
    Mask run = pass & shift<s>(from);
    run |= pass & shift<s>(run);
    run |= pairs & shift<2 * s>(run);
    return run | (pairs & shift<2 * s>(run));
}

// Squares just past a run from `own` through `through`, both ways along the direction s > 0.
template <int s>
inline void moves_both_ways(const Mask* own, const Mask* through, Mask* __restrict moves) {
    Mask pairs[lanes];
    for (int i = 0; i < lanes; ++i) {
        pairs[i] = through[i] & shift<s>(through[i]);
        moves[i] |= shift<s>(run_from<s>(own[i], through[i], pairs[i]));
    }
    for (int i = 0; i < lanes; ++i)
        moves[i] |= shift<-s>(run_from<-s>(own[i], through[i], shift<-s>(pairs[i])));
}

// The opponent stones next to a stone, in a run both ways along the direction s > 0: a run is
// turned when the square past its end holds an own stone. `closing_up` and `closing_down` are
// the own stones that may end a run each way (a step must not wrap across an edge).
template <int s>
inline void turned_both_ways(const Mask* stones, const Mask* through, const Mask* closing_up,
                             const Mask* closing_down, Mask* __restrict turned) {
    Mask pairs[lanes];
    for (int i = 0; i < lanes; ++i) {
        pairs[i] = through[i] & shift<s>(through[i]);
        const Mask up = run_from<s>(stones[i], through[i], pairs[i]);
        turned[i] |= up & (Mask{0} - Mask{(shift<s>(up) & closing_up[i]) != 0});
    }
    for (int i = 0; i < lanes; ++i) {
        const Mask down = run_from<-s>(stones[i], through[i], shift<-s>(pairs[i]));
        turned[i] |= down & (Mask{0} - Mask{(shift<-s>(down) & closing_down[i]) != 0});
    }
}

// Squares where `own[i]` may put a stone against `opp[i]`, in each lane: the empty square just
// past a run of opponent stones that starts next to an own stone.
inline void legal_moves_lanes(const Mask* own, const Mask* opp, Mask* __restrict moves) {
    Mask side[lanes], found[lanes] = {};
    for (int i = 0; i < lanes; ++i) side[i] = opp[i] & inner_columns;
    moves_both_ways<1>(own, side, found);
    moves_both_ways<8>(own, opp, found);
    moves_both_ways<9>(own, side, found);
    moves_both_ways<7>(own, side, found);
    for (int i = 0; i < lanes; ++i) moves[i] = found[i] & ~(own[i] | opp[i]);
}

// The opponent stones turned in each lane, where own[i] puts a stone on the square of the
// one-bit mask stones[i] against opp[i] (an empty mask turns nothing).
inline void flipped_stones_lanes(const Mask* own, const Mask* opp, const Mask* stones,
                                 Mask* __restrict turned) {
    Mask side[lanes], left[lanes], right[lanes];
    for (int i = 0; i < lanes; ++i) {
        side[i] = opp[i] & inner_columns;
        left[i] = own[i] & not_column_a;  // may close a run that steps east
        right[i] = own[i] & not_column_h;
        turned[i] = 0;
    }
    turned_both_ways<1>(stones, side, left, right, turned);
    turned_both_ways<8>(stones, opp, own, own, turned);
    turned_both_ways<9>(stones, side, left, right, turned);
    turned_both_ways<7>(stones, side, right, left, turned);
}

}  // namespace packed_detail

// Legal moves and turned stones of eight positions, as legal_moves_lanes and
// flipped_stones_lanes give them.
inline void legal_moves_x8(const Mask* own, const Mask* opp, Mask* __restrict moves) {
    using namespace packed_detail;
    for (int i = 0; i < 8; i += lanes) legal_moves_lanes(own + i, opp + i, moves + i);
}

inline void flipped_stones_x8(const Mask* own, const Mask* opp, const Mask* stones,
                              Mask* __restrict turned) {
    using namespace packed_detail;
    for (int i = 0; i < 8; i += lanes)
        flipped_stones_lanes(own + i, opp + i, stones + i, turned + i);
}

inline Mask legal_moves(Mask own, Mask opp) {
    using namespace packed_detail;
    const Mask owns[lanes] = {own}, opps[lanes] = {opp};
    Mask moves[lanes];
    legal_moves_lanes(owns, opps, moves);
    return moves[0];
}

// Opponent stones turned by an own stone on the empty square pos.
inline Mask flipped_stones(Mask own, Mask opp, int pos) {
    using namespace packed_detail;
    const Mask owns[lanes] = {own}, opps[lanes] = {opp}, stones[lanes] = {Mask{1} << pos};
    Mask turned[lanes];
    flipped_stones_lanes(owns, opps, stones, turned);
    return turned[0];
}

// The position after `own` puts a stone on the empty square pos, with the opponent to move.
inline Packed play_move(Mask own, Mask opp, int pos) {
    const Mask turned = flipped_stones(own, opp, pos);
    return {opp & ~turned, own | turned | Mask{1} << pos};
}

}  // namespace REVERSI_ISA
