// The level-3 search on packed positions: the values of read_ahead, computed fast. This file is
// compiled once for each instruction set (cpu/search_variants chooses among them).
#pragma once

#include "board/bitboard.hpp"

inline namespace REVERSI_ISA {

// read_ahead for the side `own` to move, whose legal squares are `moves`.
Score packed_search(Mask own, Mask opp, Mask moves, int depth);

// The positions that packed_search goes on to search after the moves of `own` (which has some):
// each with the side to move first and its legal squares. A move that ends the game leads to
// no position; the largest score of such ends raises `ended`. Returns how many it wrote.
int packed_children(Mask own, Mask opp, Mask moves, Packed* next, Mask* next_moves, Score& ended);

}  // namespace REVERSI_ISA
