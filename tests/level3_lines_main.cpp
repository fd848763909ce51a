// Writes the level-3 line of fixed positions, black to move, as the program writes it at a
// decision (every candidate's value, and "sp=" on a tie), with the square it then plays: run
// in the page with level 3's helpers and without, and under Node.js, it must write the same
// bytes. It starts on a line of input and ends on another, so that its runner can look at the
// helpers in between.
#include <cstdio>
#include <cstring>

#include "bench/search_suite.hpp"
#include "board/rules.hpp"
#include "board_fixture.hpp"
#include "cpu/lookahead.hpp"
#include "cpu/random.hpp"
#include "positions.hpp"

namespace {

void write_line(const char* name, const Board& board) {
    MoveList list;
    get_put_list(board, black, list);
    std::printf("%s: ", name);
    const int square = cpu_level3(board, black, list, 4);
    std::printf(" -> %d\n", square);
}

void wait_for_a_line() {
    std::fflush(stdout);
    char line[16];
    if (!std::fgets(line, sizeof line, stdin)) return;
}

}  // namespace

int main() {
    seed_random(1);
    wait_for_a_line();
    Board board;
    for (const SuitePosition& p : search_suite) {
        std::memcpy(board, p.cells, 64);
        write_line(p.name, board);
    }
    const struct {
        const char* name;
        const char* rows;
    } drawn[] = {{"black_wins_at_f6", black_wins_at_f6},
                 {"black_loses_everywhere", black_loses_everywhere},
                 {"black_draws_at_g3", black_draws_at_g3},
                 {"white_wins_after_c5", white_wins_after_c5},
                 {"white_passes_after_f4", white_passes_after_f4}};
    for (const auto& p : drawn) {
        set_board(board, p.rows);
        write_line(p.name, board);
    }
    wait_for_a_line();
}
