/*
 * Checks the parts of a position's score and then their sum. The weight table is tested as data,
 * the position and corner terms on drawn boards from both sides, where white's value must be
 * black's negated, and evaluate against those same terms plus a count of moves. Finished games
 * have fixed scores of their own, and bad results or colours must end the process.
 */
#include "cpu/evaluation.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include "board/exit_status.hpp"
#include "board/rules.hpp"
#include "board_fixture.hpp"
#include "exits.hpp"

namespace {

TEST(WeightTable, IsSymmetricAndSumsAsDescribed) {
    int sum = 0, magnitude = 0;
    for (int i = 0; i < 64; ++i) {
        const int x = i % 8, y = i / 8;
        EXPECT_EQ(weight_table[i], weight_table[y * 8 + (7 - x)]) << i;  // left and right
        EXPECT_EQ(weight_table[i], weight_table[(7 - y) * 8 + x]) << i;  // top and bottom
        // Swaps row and column; with the two mirrorings above, this covers all eight symmetries of
        // the board.
        EXPECT_EQ(weight_table[i], weight_table[x * 8 + y]) << i;        // main diagonal
        sum += weight_table[i];
        magnitude += std::abs(weight_table[i]);
        if (weight_table[i] > 0) {
            EXPECT_EQ(weight_table[i], 30) << i;
        }
        EXPECT_GE(weight_table[i], -15);
    }
    // Together the two totals fix the signs: the positive weights come to (344 - 104) / 2 = 120
    // and the negative ones to -224. As every positive weight is 30, exactly four squares have
    // one, and the last loop finds them at the corners.
    EXPECT_EQ(sum, -104);
    EXPECT_EQ(magnitude, 344);
    for (int corner : corner_pos) EXPECT_EQ(weight_table[corner], 30);
}

TEST(Evaluation, StartingPositionIsLevel) {
    Board board;
    init_board(board);
    for (Colour c : {black, white}) {
        EXPECT_EQ(eval_position(board, c), 0);
        EXPECT_EQ(eval_corner(board, c), 0);
    }
}

TEST(Evaluation, PositionWeightsOwnMinusOpponent) {
    Board board;
    set_board(board,
              "b w . . . . . ."
              ". w . . . . . ."
              ". . . . . . . ."
              ". . . . . . . ."
              ". . . . . . . ."
              ". . . . . . . ."
              ". . . . . . . ."
              ". . . . . . . w");
    // black: 30; white: -12 - 15 + 30
    EXPECT_EQ(eval_position(board, black), 30 - 3);
    // The same stones seen from the other side: 27 for black becomes -27 for white.
    EXPECT_EQ(eval_position(board, white), 3 - 30);
}

struct CornerCase {
    const char* what;
    const char* rows;
    int black_view;  // and the negation for white
};

// From a held corner, each edge adds the length of the opposing run beside it, if a stone of the
// corner's colour closes that run. In the a8 case, column a gives 2 and row 8 gives 4, hence 6; in
// the h8 case white gets 2 along the row and 1 up the column, so black sees -3.
TEST(Evaluation, CornerEdges) {
    const CornerCase cases[] = {
        {"a1 shuts in b1 c1 along row 1",
         "b w w b . . . . ........ ........ ........ ........ ........ ........ ........", 2},
        {"no closing stone on row 1",
         "b w w w . . . . ........ ........ ........ ........ ........ ........ ........", 0},
        {"the run reaches h1, which is white: nothing from either corner",
         "b w w w w w w w ........ ........ ........ ........ ........ ........ ........", 0},
        {"h1 down column h",
         ".......b .......w .......w .......b ........ ........ ........ ........", 2},
        {"a8 up column a and along row 8",
         "........ ........ ........ ........ b....... w....... w....... bwwwwb..", 6},
        {"h8 held by white shuts in black along row 8 and column h",
         "........ ........ ........ ........ ........ .......w .......b ....wbbw", -3},
        {"an empty corner adds nothing",
         ". w w b . . . . b....... w....... b....... ........ "
         "........ ........ ........",
         0},
        {"a neighbour of the corner's own colour adds nothing",
         "b b w b . . . . b....... ........ ........ ........ ........ ........ ........", 0},
    };
    for (const CornerCase& c : cases) {
        Board board;
        set_board(board, c.rows);
        EXPECT_EQ(eval_corner(board, black), c.black_view) << c.what;
        EXPECT_EQ(eval_corner(board, white), -c.black_view) << c.what;
    }
}

// The colour passed is the side to move next, so the terms expected are those of the other side,
// which has just moved. The 3 is the number of entries before list_end; b1, c1 and d1 are no legal
// moves here, so only their count matters.
TEST(Evaluation, LeafScoreIsTheMoverTermsPlusTheNextSideOptions) {
    Board board;
    init_board(board);
    put_stone(board, 20, black);
    put_stone(board, 21, white);
    const MoveList list = {1, 2, 3, list_end};
    EXPECT_EQ(evaluate(board, white, list),
              eval_position(board, black) + eval_corner(board, black) + 3);
    EXPECT_EQ(evaluate(board, black, list),
              eval_position(board, white) + eval_corner(board, white) + 3);
}

TEST(Evaluation, FinishedGames) {
    EXPECT_EQ(win_app('b', 'b'), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so the lowest value cannot
    // be a negated literal.
    EXPECT_EQ(win_app('w', 'b'), -2147483647 - 1);
    EXPECT_EQ(win_app('d', 'b'), 0);
    EXPECT_EQ(win_app('w', 'w'), 2147483647);
    EXPECT_EQ(win_app('x', 'x'), 2147483647);  // the colour is not checked on a win
}

using EvaluationDeathTest = testing::Test;

// Each call runs in a child process, since it ends by exiting; the status and the whole error text
// are both compared.
TEST(EvaluationDeathTest, BadResultsAndColoursEndTheProcess) {
    EXPECT_EXIT(win_app('x', 'b'), testing::ExitedWithCode(status_internal_error),
                "^error in win_app.you can't call this with x\\(120\\).\n$");
    // A draw does look at the colour, unlike the win with 'x' above, and so ends in revturn's
    // error.
    EXPECT_EXIT(win_app('d', 'x'), testing::ExitedWithCode(status_internal_error),
                "^error in revturn.arg isx.\n$");
    Board board;
    init_board(board);
    // 'n' is what an empty cell holds, a valid cell but no side to score for.
    EXPECT_EXIT(eval_position(board, 'n'), testing::ExitedWithCode(status_internal_error),
                "^error in revturn.arg isn.\n$");
}

}  // namespace
