// Scores of positions and of finished games, in the view of one colour.
#pragma once

#include <cstdint>

#include "board/types.hpp"

// What a stone on each square is worth: corners are good, the squares that give them away bad.
// Symmetric about both middle lines and both diagonals; the weights add up to -104.
// clang-format off
inline constexpr std::int8_t weight_table[board_cells] = {
//    a    b    c    d    e    f    g    h
     30, -12,   0,  -1,  -1,   0, -12,  30,  // 1
    -12, -15,  -3,  -3,  -3,  -3, -15, -12,  // 2
      0,  -3,   0,  -1,  -1,   0,  -3,   0,  // 3
     -1,  -3,  -1,  -1,  -1,  -1,  -3,  -1,  // 4
     -1,  -3,  -1,  -1,  -1,  -1,  -3,  -1,  // 5
      0,  -3,   0,  -1,  -1,   0,  -3,   0,  // 6
    -12, -15,  -3,  -3,  -3,  -3, -15, -12,  // 7
     30, -12,   0,  -1,  -1,   0, -12,  30,  // 8
};
// clang-format on

// a1, h1, a8, h8: the order in which the corners are examined.
inline constexpr int corner_pos[4] = {0, 7, 56, 63};

// Weights of colour's squares minus those of its opponent's.
std::int32_t eval_position(const Board& board, Colour colour);
// Stones shut in along the edges by the corners colour holds, minus those its opponent shuts in.
std::int32_t eval_corner(const Board& board, Colour colour);
// A leaf of the look-ahead, scored for the side that has just moved: the opponent of colour,
// who moves next and has the legal squares in list.
Score evaluate(const Board& board, Colour colour, const MoveList& list);
// The score of a finished game with result 'b', 'w' or 'd' for colour.
Score win_app(char result, Colour colour);
