// The rules of play on a board of 64 cells: sandwiching, legal squares and placing a stone.
#pragma once

#include "types.hpp"

void init_board(Board& board);
void copy_board(Board& to, const Board& from);
Colour revturn(Colour colour);

// Opponent stones in the run next to pos in direction dir, when colour closes it; else 0.
int get_nip_stone(const Board& board, int pos, Direction dir, Colour colour);
int can_put(const Board& board, int pos, Colour colour);
void get_put_list(const Board& board, Colour colour, MoveList& list);

void put_stone(Board& board, int pos, Colour colour);
void turn_stones(Board& board, int pos, Colour colour);
void turn_line(Board& board, int pos, Direction dir, Colour colour);
