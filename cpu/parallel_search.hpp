// Level 3's candidates valued on every thread of a pool. Every level of the look-ahead takes the
// maximum of its moves, so a candidate's value is the largest of all the values found anywhere
// in its subtree: the subtrees can be valued in any order, on any thread, and combined by the
// maximum, and the values are those of the search on one thread.
#pragma once

#include "board/types.hpp"
#include "cpu/search_variants.hpp"
#include "cpu/worker_pool.hpp"

// Waking the workers costs more than they save on a decision of fewer leaves than this (0.3 ms
// on one thread): the caller starts such a decision alone.
inline constexpr double leaves_worth_waking = 30000;

// values[i] becomes the value of the candidate list[i] of colour on board, as the root of the
// look-ahead takes it: the finished game's score, or the variant's search of depth below the
// move. The pool's workers are woken at once when the decision has an estimated `wake_above`
// leaves, and otherwise if the caller alone is still at it after 0.2 ms.
void level3_values(const Board& board, Colour colour, const MoveList& list, int depth,
                   const SearchVariant& variant, WorkerPool& pool, Score* values,
                   double wake_above = leaves_worth_waking);
