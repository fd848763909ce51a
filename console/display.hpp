// Every text that shows the game: the board, the legal squares with the prompt, the moves
// made and the result.
#pragma once

#include "board/types.hpp"

void print_board(const Board& board);
void print_hint(const MoveList& list, Colour colour);
void print_put(int pos);
void print_end(char result);
