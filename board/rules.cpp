#include "rules.hpp"

#include "exit_status.hpp"
#include "geometry.hpp"
#include "internal_error.hpp"

void init_board(Board& board) {
    for (int i = 0; i < board_cells; ++i) board[i] = empty;
    board[27] = black;  // d4
    board[36] = black;  // e5
    board[28] = white;  // e4
    board[35] = white;  // d5
}

void copy_board(Board& to, const Board& from) {
    for (int i = 0; i < board_cells; ++i) to[i] = from[i];
}

Colour revturn(Colour colour) {
    if (colour == black) return white;
    if (colour == white) return black;
    internal_error(status_internal_error, "error in revturn.arg is%c.\n", colour);
}

int get_nip_stone(const Board& board, int pos, Direction dir, Colour colour) {
    const Colour opponent = revturn(colour);  // a bad colour fails before any cell is read
    Coord c;
    pos_to_xy(pos, c);
    c.x += dir_x[dir];
    c.y += dir_y[dir];
    int count = 0;
    while (on_board(c.x, c.y)) {
        const int cell = xy_to_pos(c);
        const char stone = board[cell];
        if (stone == opponent) {
            ++count;
            c.x += dir_x[dir];
            c.y += dir_y[dir];
        } else if (stone == colour) {
            return count;
        } else if (stone == empty) {
            return 0;
        } else {
            internal_error(status_internal_error, "error in get_nip_stone.[%d]is %c(%d).\n", cell,
                           stone, static_cast<int>(static_cast<signed char>(stone)));
        }
    }
    return 0;  // the run left the board without a closing stone
}

// The square's own cell is not looked at: callers check that it is empty.
int can_put(const Board& board, int pos, Colour colour) {
    for (Direction d = 0; d < 8; ++d)
        if (get_nip_stone(board, pos, d, colour) > 0) return 1;
    return 0;
}

void get_put_list(const Board& board, Colour colour, MoveList& list) {
    int n = 0;
    for (int pos = 0; pos < board_cells; ++pos)
        if (board[pos] == empty && can_put(board, pos, colour)) list[n++] = pos;
    list[n] = list_end;
}

void put_stone(Board& board, int pos, Colour colour) {
    board[pos] = colour;
    turn_stones(board, pos, colour);
}

// The eight rays from one square share no cell, so turning one never changes another's count.
void turn_stones(Board& board, int pos, Colour colour) {
    for (Direction d = 0; d < 8; ++d)
        if (get_nip_stone(board, pos, d, colour) != 0) turn_line(board, pos, d, colour);
}

// Called only after a non-zero count, so a closing stone stops the walk inside the board.
void turn_line(Board& board, int pos, Direction dir, Colour colour) {
    const Colour opponent = revturn(colour);
    Coord c;
    pos_to_xy(pos, c);
    c.x += dir_x[dir];
    c.y += dir_y[dir];
    while (board[xy_to_pos(c)] == opponent) {
        board[xy_to_pos(c)] = colour;
        c.x += dir_x[dir];
        c.y += dir_y[dir];
    }
}
