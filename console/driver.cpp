/*
 * Runs one game from the seed to the end of the process. Each round shows and judges the board,
 * then lists the legal squares: with none the side passes, with one it is played unasked, with
 * more get_pos fetches a choice from cpu or read_move. The colour changes only after a pass or a
 * stone, so a refused entry asks the same side again.
 */
#include "driver.hpp"

#include <cstdio>

#include "board/exit_status.hpp"
#include "board/judge.hpp"
#include "board/move_list.hpp"
#include "board/rules.hpp"
#include "board/system.hpp"
#include "console/display.hpp"
#include "console/input.hpp"
#include "console/output.hpp"
#include "cpu/levels.hpp"
#include "cpu/random.hpp"

void start_game(unsigned seed) {
    seed_random(seed);
    // Each prompt takes one character, so "13" typed here answers both: black 1, white 3.
    const int black_level = input_level("black");
    const int white_level = input_level("white");
    Board board;
    init_board(board);
    std::printf("\nblack=%d,white=%d\n", black_level, white_level);
    play_game(board, black, black_level, white_level);
}

int get_pos(int black_level, int white_level, const Board& board, Colour colour) {
    if (colour == white && white_level != 0) return cpu(board, colour, white_level);
    if (colour == black && black_level != 0) return cpu(board, colour, black_level);
    return read_move();
}

void play_game(Board& board, Colour colour, int black_level, int white_level) {
    for (;;) {
        flush_output();  // a console that cannot be written is not played to
        print_board(board);
        if (const char result = judge(board)) {
            print_end(result);
            // Written out before the wait for Enter, so a failed write ends the program first.
            flush_output();
            hold_own_console();
            end_process(status_success);
        }
        MoveList list;
        get_put_list(board, colour, list);
        const int moves = count_list(list);
        if (moves == 0) {
            std::fputs("pass\n", stdout);
            colour = revturn(colour);
            continue;
        }
        if (moves == 1) {  // a forced move is made at once, for a human too
            print_put(list[0]);
            put_stone(board, list[0], colour);
            colour = revturn(colour);
            continue;
        }
        print_hint(list, colour);
        const int pos = get_pos(black_level, white_level, board, colour);
        if (pos == move_quit) end_process(status_success);
        if (pos == move_input_ended) {
            // Ends the open prompt line, and the flush puts it out ahead of the message on
            // standard error.
            std::fputs("\n", stdout);
            flush_output();
            std::fputs("input ended before the game did\n", stderr);
            end_process(status_input_ended);
        }
        // An unreadable entry arrives as 64, is in no list and prints "can't put64".
        if (in_list(pos, list)) {
            print_put(pos);
            put_stone(board, pos, colour);
            colour = revturn(colour);
        } else {
            std::printf("can't put%d\n", pos);
        }
    }
}
