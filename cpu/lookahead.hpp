// Level 3: every candidate is scored by a look-ahead of fixed depth over both sides' moves.
// Every level takes the maximum of its moves' values, whichever side moves there.
#pragma once

#include "board/types.hpp"

// Values a position with colour to move and its legal squares in list; depth counts down.
using Searcher = Score (*)(const Board& board, Colour colour, const MoveList& list, int depth);

// The root: writes each candidate's value as "%d ", and "sp=%d" on a tie, then returns the square.
int cpu_level3(const Board& board, Colour colour, const MoveList& list, int depth);

// values[i] becomes the value of candidate list[i]: the finished game's score, or `search` of
// the position after it.
void candidate_values(const Board& board, Colour colour, const MoveList& list, int depth,
                      Searcher search, Score* values);

// The values of candidate_values, as fast as the build can: with the packed search, and on every
// core the process may use where the build has threads (level3_on_pool.cpp), else on the
// caller alone (level3_on_caller.cpp).
void level3_candidate_values(const Board& board, Colour colour, const MoveList& list, int depth,
                             Score* values);

// Writes the candidates' values and returns the square of a best one, drawn among equals.
int choose_level3(const MoveList& list, const Score* values);

// The search below the root, over board arrays: the plain reference for faster searches.
Score read_ahead(const Board& board, Colour colour, const MoveList& list, int depth);
