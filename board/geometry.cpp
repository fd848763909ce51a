/*
 * Converts squares to columns and rows and back: 19 is x 3, y 2.
 */
#include "geometry.hpp"

void pos_to_xy(int pos, Coord& coord) {
    coord.x = pos % 8;
    coord.y = pos / 8;
}

int xy_to_pos(const Coord& coord) {
    return coord.y * 8 + coord.x;
}

int on_board(std::int32_t x, std::int32_t y) {
    return x >= 0 && x <= 7 && y >= 0 && y <= 7;
}
