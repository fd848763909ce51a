/*
 * Tests the computer player's entry point, cpu(), and the levels behind it. A ScriptedRandom in
 * scope supplies the values a draw takes and counts them, so a test can pin down both the square
 * chosen and whether chance was used at all. Squares are numbered row by row from a1, so e3 is 2 *
 * 8 + 4 = 20. Refusals end the process, so they are run as death tests.
 */
#include "cpu/levels.hpp"

#include <gtest/gtest.h>

#include "board/exit_status.hpp"
#include "board/rules.hpp"
#include "board_fixture.hpp"
#include "cpu/random.hpp"
#include "exits.hpp"
#include "positions.hpp"
#include "scripted_random.hpp"

namespace {

TEST(RandomDraw, IsTheProductOfTwoValuesModuloTheCount) {
    struct Case {
        int r1, r2, n, index;
    };
    // The largest values give 32767 * 32767 = 1073676289, which still fits a 32-bit int; 32767 is
    // 7 * 4681, so that index is 0.
    const Case cases[] = {{3, 5, 2, 1},
                          {3, 4, 2, 0},
                          {32767, 32767, 7, (32767 * 32767) % 7},
                          {0, 32767, 5, 0},
                          {10, 10, 3, 1}};
    for (const Case& c : cases) {
        ScriptedRandom random({c.r1, c.r2});
        EXPECT_EQ(random_draw(c.n), c.index);
        EXPECT_EQ(random.taken_count(), 2);
    }
}

TEST(RandomDraw, TheGeneratorStaysInFifteenBitsAndRepeatsFromASeed) {
    seed_random(12345);
    int first[100];
    for (int& v : first) {
        v = next_random();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 32767);
    }
    // The same seed must restart the sequence at its first value, not carry on from where it
    // stood.
    seed_random(12345);
    for (int v : first) EXPECT_EQ(next_random(), v);
}

TEST(Level1, PlaysTheDrawnSquareOfTheList) {
    Board board;
    init_board(board);
    ScriptedRandom random({3, 3});  // 9 % 4 = 1: the second square, f4
    EXPECT_EQ(cpu(board, black, 1), 29);
    EXPECT_EQ(random.taken_count(), 2);
}

TEST(Level2, FromTheStartTakesE3WithoutADraw) {
    Board board, before;
    init_board(board);
    // Compared at the end: choosing a move must leave the caller's board as it was.
    copy_board(before, board);
    ScriptedRandom random({});
    EXPECT_EQ(cpu(board, black, 2), 20);
    EXPECT_EQ(random.taken_count(), 0);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(board[i], before[i]);
}

TEST(Level2, ATieIsSettledByTheParityOfTheProduct) {
    Board board;
    init_board(board);
    put_stone(board, 20, black);  // d3 and f3 score 3 for white, f5 scores 1
    {
        // 2 * 3 = 6 is even and gives index 0, d3; 3 * 5 = 15 below is odd and gives index 1, f3.
        ScriptedRandom random({2, 3});
        EXPECT_EQ(cpu(board, white, 2), 19);
        EXPECT_EQ(random.taken_count(), 2);
    }
    {
        ScriptedRandom random({3, 5});
        EXPECT_EQ(cpu(board, white, 2), 21);
    }
}

TEST(Level2, AWinningMoveIsPlayedWithoutADraw) {
    Board board;
    set_board(board, black_wins_at_f6);
    MoveList list;
    get_put_list(board, black, list);
    ASSERT_EQ(as_vector(list), (std::vector<int>{41, 42}));
    ScriptedRandom random({});
    EXPECT_EQ(cpu(board, black, 2), 41);
    EXPECT_EQ(random.taken_count(), 0);
}

TEST(Level2, ADrawnEndScoresZero) {
    Board board;
    set_board(board, black_draws_at_g3);
    const MoveList list = {22, list_end};
    ScriptedRandom random({});
    EXPECT_EQ(cpu_level2(board, black, list), 22);
    EXPECT_EQ(random.taken_count(), 0);  // 0 beats the starting best: no tie
}

// Every candidate loses: the first square is entered twice and the draw runs over one entry
// more than there are candidates.
TEST(Level2, WhenEveryMoveLosesTheFirstSquareIsEnteredTwice) {
    Board board;
    set_board(board, black_loses_everywhere);
    MoveList list;
    get_put_list(board, black, list);
    ASSERT_EQ(as_vector(list), (std::vector<int>{10, 25}));
    struct Case {
        int r1, r2, square;
    };
    // tie list: c2, c2, b4; the index is r1 * r2 % 3
    for (const Case& c : {Case{1, 3, 10}, Case{1, 1, 10}, Case{1, 2, 25}}) {
        // The products 3, 1 and 2 give the indexes 0, 1 and 2, so every entry of the tie list is
        // drawn once.
        ScriptedRandom random({c.r1, c.r2});
        EXPECT_EQ(cpu_level2(board, black, list), c.square) << c.r1 * c.r2 % 3;
        EXPECT_EQ(random.taken_count(), 2);
    }
    // A single losing candidate takes a draw too, and is returned.
    const MoveList one = {25, list_end};
    // The tie list is b4, b4, and 35 % 2 = 1 picks the second entry; either index gives the same
    // square.
    ScriptedRandom random({5, 7});
    EXPECT_EQ(cpu_level2(board, black, one), 25);
    EXPECT_EQ(random.taken_count(), 2);
}

using LevelsDeathTest = testing::Test;

TEST(LevelsDeathTest, InvalidLevelsEndWithStatusMinusOne) {
    Board board;
    init_board(board);
    // The statement ends a child process, so the test itself goes on to the next level. The
    // pattern is matched against what the child wrote to stderr.
    EXPECT_EXIT(cpu(board, black, 0), testing::ExitedWithCode(status_level_error),
                "^error in cpu.level0 is human,not ai\n$");
    EXPECT_EXIT(cpu(board, black, 4), testing::ExitedWithCode(status_level_error),
                "^error in cpu.level4 isn't defined.\n$");
    EXPECT_EXIT(cpu(board, black, -1), testing::ExitedWithCode(status_level_error),
                "^error in cpu.level-1 isn't defined.\n$");
}

TEST(LevelsDeathTest, NoLegalSquareEndsWithAMessageInsteadOfDividingByZero) {
    Board board;
    // Black holds every square but a1 and there is no white stone to turn, so black has no legal
    // square and the draw's modulus would be zero.
    for (char& cell : board) cell = black;
    board[0] = empty;
    for (int level : {1, 2, 3})
        EXPECT_EXIT(cpu(board, black, level), testing::ExitedWithCode(status_level_error),
                    "^error in cpu");
}

}  // namespace
