// The end of the game and its winner.
#pragma once

#include "types.hpp"

// 0 while some empty square takes a stone of either colour; else 'b', 'w' or 'd' by the count.
char judge(const Board& board);
