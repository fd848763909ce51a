/*
 * Writes the game's texts with stdio and flushes nothing: the caller must flush before it waits or
 * ends. Squares come in as row-major numbers and go out as column letter and row digit, the form
 * read_move takes back. A colour or result outside the expected ones is reported on standard
 * error, and the function still returns.
 */
#include "display.hpp"

#include <cstdio>

namespace {

// For pos 0..63 only: 19 gives 'a' + 3 and, in row_number, 2 + 1, so d3.
char column_letter(int pos) {
    return static_cast<char>('a' + pos % 8);
}
int row_number(int pos) {
    return pos / 8 + 1;
}

}  // namespace

void print_board(const Board& board) {
    std::fputs("  a b c d e f g h\n", stdout);
    for (int i = 0; i < board_cells; ++i) {
        if (i % 8 == 0)
            std::printf("%d %c", row_number(i), board[i]);
        else if (i % 8 == 7)
            std::printf(" %c\n", board[i]);
        else
            std::printf(" %c", board[i]);
    }
}

void print_hint(const MoveList& list, Colour colour) {
    std::fputs("you can put ", stdout);
    for (int i = 0; list[i] != list_end; ++i)
        std::printf("%c%d ", column_letter(list[i]), row_number(list[i]));
    std::fputs("\n", stdout);
    if (colour == black)
        std::fputs("black> ", stdout);
    else if (colour == white)
        std::fputs("wihte> ", stdout);
    else
        std::fprintf(stderr, "error in print_hint.turn=%c", colour);
}

void print_put(int pos) {
    std::printf("you put %c%d.\n", column_letter(pos), row_number(pos));
}

void print_end(char result) {
    if (result == white)
        std::fputs("white won\n", stdout);
    else if (result == black)
        std::fputs("black won\n", stdout);
    else if (result == 'd')
        std::fputs("drow\n", stdout);
    else
        std::fprintf(stderr, "error in print_end.win=%c\n", result);
}
