// The turn loop: it shows the board, asks the side to move for a square and plays it, until
// the game is over or a human quits.
#pragma once

#include "board/types.hpp"

// The whole program after the generator's seed: the two level prompts, the levels line and the
// game from the starting position.
[[noreturn]] void start_game(unsigned seed);
[[noreturn]] void play_game(Board& board, Colour colour, int black_level, int white_level);
int get_pos(int black_level, int white_level, const Board& board, Colour colour);
