// The rules on a packed position: one 64-bit mask of stones for each side, bit i for square i
// (a1 = bit 0, h1 = bit 7, a8 = bit 56). They give the same answers as the board-array rules,
// many times faster, for the look-ahead.
#pragma once

#include <bit>
#include <cstdint>

#include "board/types.hpp"

using Mask = std::uint64_t;

// The side to move and its opponent.
struct Packed {
    Mask own;
    Mask opp;
};

Packed pack(const Board& board, Colour to_move);
void unpack(const Packed& position, Colour to_move, Board& board);

// Squares where `own` may put a stone.
Mask legal_moves(Mask own, Mask opp);
// Opponent stones turned by a stone of `own` on the empty square pos.
Mask flipped_stones(Mask own, Mask opp, int pos);

inline int count_stones(Mask m) { return std::popcount(m); }
