/*
 * Tests level 3 and the plain search under it on positions small enough to check by hand. Most
 * tests go through level3(), which builds the legal moves, captures what the decision prints and
 * returns it with the chosen square. The printed line holds the candidates' values in list order,
 * so a test can read the value of one move from its place there. Scripted draws settle the ties.
 */
#include "cpu/lookahead.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <tuple>

#include "board/judge.hpp"
#include "board/move_list.hpp"
#include "board/rules.hpp"
#include "board_fixture.hpp"
#include "cpu/evaluation.hpp"
#include "positions.hpp"
#include "scripted_random.hpp"

namespace {

struct Decision {
    int square;
    std::string printed;
};

Decision level3(const Board& board, Colour colour, int depth) {
    MoveList list, before;
    get_put_list(board, colour, list);
    // Kept because the search is handed the list itself and must give it back unaltered.
    for (int i = 0; i < list_capacity; ++i) before[i] = list[i];
    Board unchanged;
    copy_board(unchanged, board);
    testing::internal::CaptureStdout();
    const int square = cpu_level3(board, colour, list, depth);
    // Pushes text still held in stdio's buffer into the capture before it is read back.
    std::fflush(stdout);
    Decision d{square, testing::internal::GetCapturedStdout()};
    for (int i = 0; i < 64; ++i) EXPECT_EQ(board[i], unchanged[i]) << "board changed at " << i;
    // The bound includes the entry at the count, so the list_end mark is compared as well as the
    // squares.
    for (int i = 0; i <= count_list(before); ++i) EXPECT_EQ(list[i], before[i]);
    return d;
}

TEST(Level3, TheSymmetricOpeningIsAFourWayTie) {
    Board board;
    init_board(board);
    // With four tied squares the index is r1 * r2 % 4: 2 gives c5, 3 gives d6, and 4 wraps to 0,
    // e3.
    for (const auto& [r1, r2, square] :
         {std::tuple{1, 2, 34}, std::tuple{3, 1, 43}, std::tuple{4, 1, 20}}) {
        ScriptedRandom random({r1, r2});
        const Decision d = level3(board, black, 4);
        EXPECT_EQ(d.square, square);
        EXPECT_EQ(random.taken_count(), 2);
        // e3, f4, c5 and d6 are the same move turned about the board's diagonals.
        int v[4];
        ASSERT_EQ(std::sscanf(d.printed.c_str(), "%d %d %d %d ", &v[0], &v[1], &v[2], &v[3]), 4);
        // The first value is repeated four times, so the test demands equality without fixing the
        // value. The number after sp= is the last index of the tie list, 3 for four entries.
        EXPECT_EQ(d.printed, std::to_string(v[0]) + " " + std::to_string(v[0]) + " " +
                                 std::to_string(v[0]) + " " + std::to_string(v[0]) + " sp=3");
    }
}

TEST(Level3, AWinAtTheRootIsWrittenAsTheLargestScore) {
    Board board;
    set_board(board, black_wins_at_f6);
    ScriptedRandom random({});
    const Decision d = level3(board, black, 4);
    // rfind from position 0 tests for a prefix; f6 is the first candidate, so its value opens the
    // line.
    EXPECT_EQ(d.printed.rfind("2147483647 ", 0), 0u) << d.printed;
    EXPECT_EQ(d.square, 41);
}

TEST(Level3, EveryLosingCandidateTiesWithTheStartingBest) {
    Board board;
    set_board(board, black_loses_everywhere);
    for (const auto& [r1, r2, square] :
         {std::tuple{1, 1, 10}, std::tuple{1, 2, 25}, std::tuple{3, 1, 10}}) {
        ScriptedRandom random({r1, r2});
        const Decision d = level3(board, black, 4);
        // Two candidates give sp=2, not 1, because the first square is entered twice: the list is
        // c2, c2, b4.
        EXPECT_EQ(d.printed, "-2147483648 -2147483648 sp=2");
        EXPECT_EQ(d.square, square);
    }
}

TEST(Level3, ADrawnEndIsWrittenAsZero) {
    Board board;
    set_board(board, black_draws_at_g3);
    ScriptedRandom random({});
    const Decision d = level3(board, black, 4);
    EXPECT_EQ(d.printed, "0 ");
    EXPECT_EQ(d.square, 22);
    EXPECT_EQ(random.taken_count(), 0);
}

// No level takes a minimum: the opponent's winning reply is worth the most to the root too.
TEST(Level3, AWinOfTheOpponentBelowTheRootReachesItUnchanged) {
    Board board;
    set_board(board, white_wins_after_c5);
    for (int depth : {0, 2, 4}) {
        const Decision d = level3(board, black, depth);
        // c5 is the first of the two candidates, so the line opens with its value whatever e5 is
        // worth.
        EXPECT_EQ(d.printed.rfind("2147483647 ", 0), 0u) << "depth " << depth << ": " << d.printed;
    }
}

// After f4 white passes: at depth 0 the pass leads to a level at depth -1 that evaluates each
// of black's moves at once.
TEST(Level3, APassAtDepthZeroEvaluatesTheNextMovesAtOnce) {
    Board board;
    set_board(board, white_passes_after_f4);
    Board after_f4;
    copy_board(after_f4, board);
    put_stone(after_f4, 29, black);
    ASSERT_EQ(judge(after_f4), 0);
    MoveList blacks;
    get_put_list(after_f4, black, blacks);
    ASSERT_GT(count_list(blacks), 0);
    // The expected value is worked out by hand from the lowest score up, as the maximum over
    // black's moves.
    Score want = score_lost;
    for (int i = 0; blacks[i] != list_end; ++i) {
        Board next;
        copy_board(next, after_f4);
        put_stone(next, blacks[i], black);
        Score v;
        // A nonzero judge() means that the move ended the game, so the result is scored in place
        // of an evaluation.
        if (const char r = judge(next)) {
            v = win_app(r, black);
        } else {
            MoveList whites;
            get_put_list(next, white, whites);
            v = evaluate(next, white, whites);
        }
        want = std::max(want, v);
    }
    MoveList list;
    get_put_list(board, black, list);
    ASSERT_EQ(as_vector(list), (std::vector<int>{1, 29, 62}));
    MoveList none = {list_end};
    // White's empty list makes read_ahead pass to black, which must not cost black's moves their
    // evaluation.
    EXPECT_EQ(read_ahead(after_f4, white, none, 0), want);
    const Decision d = level3(board, black, 0);
    int v[3];
    ASSERT_EQ(std::sscanf(d.printed.c_str(), "%d %d %d", &v[0], &v[1], &v[2]), 3) << d.printed;
    // f4 is the second of the three candidates, so its value is the second one printed.
    EXPECT_EQ(v[1], want);
}

}  // namespace
