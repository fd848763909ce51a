// The computer's choice of a square, by level: 1 random, 2 best one move ahead, 3 look-ahead.
#pragma once

#include "board/types.hpp"

int cpu(const Board& board, Colour colour, int level);
int cpu_level2(const Board& board, Colour colour, const MoveList& list);
