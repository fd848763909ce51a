// The shared types of the game: a board of 64 cells, squares, colours and move lists.
#pragma once

#include <cstdint>

// Cell contents, and the two colours that play.
inline constexpr char black = 'b';
inline constexpr char white = 'w';
inline constexpr char empty = 'n';

// Row-major: square = row * 8 + column; a1 (0) is the top left of the printed board.
inline constexpr int board_cells = 64;
using Board = char[board_cells];

// 'b' or 'w'.
using Colour = char;

// A column and a row, the column first.
struct Coord {
    std::int32_t x;
    std::int32_t y;
};

// 0..7, an index into dir_x and dir_y.
using Direction = int;

// Legal squares in ascending order, closed by list_end. There is room for every square of the
// board and the terminator, so no board can make a list overflow.
inline constexpr int list_end = -1;
inline constexpr int list_capacity = board_cells + 1;
using MoveList = int[list_capacity];

// Position scores of the computer player, and the scores of finished games.
using Score = std::int32_t;
inline constexpr Score score_won = 2147483647;
inline constexpr Score score_lost = -2147483647 - 1;
inline constexpr Score score_drawn = 0;
