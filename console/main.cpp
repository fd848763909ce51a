#include <cstdio>
#include <ctime>

#include "board/rules.hpp"
#include "console/driver.hpp"
#include "console/input.hpp"
#include "cpu/random.hpp"

int main() {
    seed_random(static_cast<unsigned>(std::time(nullptr)));
    const int black_level = input_level("black");
    const int white_level = input_level("white");
    Board board;
    init_board(board);
    std::printf("\nblack=%d,white=%d\n", black_level, white_level);
    play_game(board, black, black_level, white_level);
}
