// The level-3 search on packed positions: the values of read_ahead, computed fast.
#pragma once

#include "board/bitboard.hpp"

// read_ahead for the side `own` to move, whose legal squares are `moves`.
Score packed_search(Mask own, Mask opp, Mask moves, int depth);

// A Searcher with the arguments of read_ahead: packs the board and searches it.
Score packed_read_ahead(const Board& board, Colour colour, const MoveList& list, int depth);
