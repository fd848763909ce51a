// The level-3 search on packed positions: the values of read_ahead, computed fast. This file is
// compiled once for each instruction set (cpu/search_variants chooses among them).
#pragma once

#include "board/bitboard.hpp"

inline namespace REVERSI_ISA {

// read_ahead for the side `own` to move, whose legal squares are `moves`.
Score packed_search(Mask own, Mask opp, Mask moves, int depth);

}  // namespace REVERSI_ISA
