// Squares as columns and rows, and the eight directions of the board.
#pragma once

#include "types.hpp"

// Steps in column and row; from 0 to 7 they turn counter-clockwise on the printed board,
// starting at left. 0, 2, 4 and 6 are the straight ones.
//                                   W  SW   S  SE   E  NE   N  NW
inline constexpr std::int32_t dir_x[8] = {-1, -1, 0, +1, +1, +1, 0, -1};
inline constexpr std::int32_t dir_y[8] = {0, +1, +1, +1, 0, -1, -1, -1};

void pos_to_xy(int pos, Coord& coord);
int xy_to_pos(const Coord& coord);
int on_board(std::int32_t x, std::int32_t y);
