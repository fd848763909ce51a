#include "board/rules.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "board/exit_status.hpp"
#include "board/geometry.hpp"
#include "board/judge.hpp"
#include "board/move_list.hpp"
#include "board_fixture.hpp"
#include "exits.hpp"

namespace {

// Leaves of the game tree below a position; a pass counts as a move, a finished game as a leaf.
std::uint64_t perft(const Board& board, Colour colour, int depth, bool passed = false) {
    if (depth == 0) return 1;
    MoveList list;
    get_put_list(board, colour, list);
    if (list[0] == list_end) {
        if (passed) return 1;  // neither side can move: the game is over
        return perft(board, revturn(colour), depth - 1, true);
    }
    std::uint64_t leaves = 0;
    for (int i = 0; list[i] != list_end; ++i) {
        Board next;
        copy_board(next, board);
        put_stone(next, list[i], colour);
        leaves += perft(next, revturn(colour), depth - 1);
    }
    return leaves;
}

TEST(Perft, MatchesThePublishedCountsFromTheStart) {
    const std::uint64_t expected[] = {4, 12, 56, 244, 1396, 8200, 55092, 390216};
    Board board;
    init_board(board);
    for (int depth = 1; depth <= 8; ++depth)
        EXPECT_EQ(perft(board, black, depth), expected[depth - 1]) << "depth " << depth;
}

TEST(Rules, StartingPosition) {
    Board board;
    init_board(board);
    for (int i = 0; i < 64; ++i) {
        const char want = i == 27 || i == 36 ? black : i == 28 || i == 35 ? white : empty;
        EXPECT_EQ(board[i], want) << i;
    }
    MoveList list;
    get_put_list(board, black, list);
    EXPECT_EQ(as_vector(list), (std::vector<int>{20, 29, 34, 43}));
    get_put_list(board, white, list);
    EXPECT_EQ(as_vector(list), (std::vector<int>{19, 26, 37, 44}));
    EXPECT_EQ(judge(board), 0);
    EXPECT_EQ(revturn(black), white);
    EXPECT_EQ(revturn(white), black);
}

TEST(Rules, PuttingAStoneTurnsOnlyTheSandwichedStone) {
    Board board, before;
    init_board(board);
    copy_board(before, board);
    EXPECT_EQ(get_nip_stone(board, 20, 2, black), 1);  // e3 down over e4
    EXPECT_EQ(get_nip_stone(board, 20, 1, black), 0);  // d4 is black's own
    put_stone(board, 20, black);
    for (int i = 0; i < 64; ++i) {
        const char want = i == 20 || i == 28 ? black : before[i];
        EXPECT_EQ(board[i], want) << i;
    }
    MoveList list;
    get_put_list(board, white, list);
    EXPECT_EQ(as_vector(list), (std::vector<int>{19, 21, 37}));
}

struct NipCase {
    const char* rows;
    int pos;
    Direction dir;
    Colour colour;
    int count;
};

TEST(Rules, SandwichCounts) {
    const NipCase cases[] = {
        // a long closed run along row 1
        {"b w w w w w w b . . . . . . . . . . . . . . . . . . . . . . . . "
         ". . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . .",
         0, 4, black, 6},
        // the same run reaching the edge of the board without a closing stone
        {"b w w w w w w w . . . . . . . . . . . . . . . . . . . . . . . . "
         ". . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . .",
         0, 4, black, 0},
        // a run that meets an empty cell
        {"b w w . b . . . . . . . . . . . . . . . . . . . . . . . . . . . "
         ". . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . .",
         0, 4, black, 0},
        // from h8 up and left along the long diagonal
        {"w . . . . . . . "
         ". b . . . . . . "
         ". . b . . . . . "
         ". . . b . . . . "
         ". . . . b . . . "
         ". . . . . b . . "
         ". . . . . . b . "
         ". . . . . . . w",
         63, 7, white, 6},
        // the square's own cell is not read: counted from an occupied square
        {"w b w . . . . . . . . . . . . . . . . . . . . . . . . . . . . . "
         ". . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . .",
         0, 4, white, 1},
    };
    for (const NipCase& c : cases) {
        Board board;
        set_board(board, c.rows);
        EXPECT_EQ(get_nip_stone(board, c.pos, c.dir, c.colour), c.count)
            << "pos " << c.pos << " dir " << c.dir;
    }
    // From a1 five directions step off the board at once; the cells they would read hold
    // characters that would end the process if they were read.
    Board board;
    for (char& cell : board) cell = 'x';
    for (Direction d : {0, 1, 5, 6, 7}) EXPECT_EQ(get_nip_stone(board, 0, d, black), 0) << d;
}

TEST(Rules, AMoveTurnsEveryClosedRunAndNothingElse) {
    Board board;
    set_board(board,
              ". . . . . . . ."
              ". . . b . . . ."
              ". . . w . . . ."
              ". b w . w b . ."
              ". . . w . . . ."
              ". . . . . . . ."
              ". . . . . . . ."
              ". . . . . . . .");
    const int d4 = 27;
    const int counts[8] = {1, 0, 0, 0, 1, 0, 1, 0};
    for (Direction d = 0; d < 8; ++d) EXPECT_EQ(get_nip_stone(board, d4, d, black), counts[d]) << d;
    put_stone(board, d4, black);
    Board want;
    set_board(want,
              ". . . . . . . ."
              ". . . b . . . ."
              ". . . b . . . ."
              ". b b b b b . ."
              ". . . w . . . ."
              ". . . . . . . ."
              ". . . . . . . ."
              ". . . . . . . .");
    for (int i = 0; i < 64; ++i) EXPECT_EQ(board[i], want[i]) << i;

    // A long run is turned whole; the closing stone and the cells past it keep their contents.
    set_board(board,
              ". w w w w w b w"
              ". . . . . . . ."
              ". . . . . . . ."
              ". . . . . . . ."
              ". . . . . . . ."
              ". . . . . . . ."
              ". . . . . . . ."
              ". . . . . . . .");
    put_stone(board, 0, black);
    set_board(want,
              "b b b b b b b w"
              ". . . . . . . ."
              ". . . . . . . ."
              ". . . . . . . ."
              ". . . . . . . ."
              ". . . . . . . ."
              ". . . . . . . ."
              ". . . . . . . .");
    for (int i = 0; i < 64; ++i) EXPECT_EQ(board[i], want[i]) << i;
}

TEST(Rules, JudgeCountsStonesOnceNeitherSideCanMove) {
    struct Case {
        int blacks, whites, empties;
        char result;
    };
    // Boards filled in square order: blacks first, then whites, then empty squares; on none
    // of them can either colour put a stone.
    const Case cases[] = {
        {32, 32, 0, 'd'}, {33, 31, 0, 'b'}, {31, 33, 0, 'w'},
        {1, 0, 63, 'b'},  {0, 0, 64, 'd'},  {0, 2, 62, 'w'},
    };
    for (const Case& c : cases) {
        Board board;
        for (int i = 0; i < 64; ++i)
            board[i] = i < c.blacks ? black : i < c.blacks + c.whites ? white : empty;
        EXPECT_EQ(judge(board), c.result) << c.blacks << " " << c.whites;
    }
    // A side that is stuck while the other can move is not the end.
    Board board;
    set_board(board,
              "b w . . . . . ."
              ". . . . . . . ."
              ". . . . . . . ."
              ". . . . . . . ."
              ". . . . . . . ."
              ". . . . . . . ."
              ". . . . . . . ."
              ". . . . . . . .");
    EXPECT_EQ(judge(board), 0);
    MoveList list;
    get_put_list(board, white, list);
    EXPECT_EQ(count_list(list), 0);
}

TEST(MoveLists, CountAndMembership) {
    const MoveList only_end = {list_end};
    EXPECT_EQ(count_list(only_end), 0);
    const MoveList some = {20, 29, 34, 43, list_end, 7};
    EXPECT_EQ(count_list(some), 4);
    EXPECT_EQ(in_list(20, some), 1);
    EXPECT_EQ(in_list(43, some), 1);
    EXPECT_EQ(in_list(7, some), 0);  // past the terminator
    for (const int* list : {only_end, some}) {
        EXPECT_EQ(in_list(-1, list), 0);
        EXPECT_EQ(in_list(64, list), 0);
    }
}

TEST(Geometry, Conversions) {
    Coord c;
    pos_to_xy(63, c);
    EXPECT_EQ(c.x, 7);
    EXPECT_EQ(c.y, 7);
    EXPECT_EQ(xy_to_pos(c), 63);
    pos_to_xy(8, c);
    EXPECT_EQ(c.x, 0);
    EXPECT_EQ(c.y, 1);
    EXPECT_EQ(on_board(8, 0), 0);
    EXPECT_EQ(on_board(0, -1), 0);
    EXPECT_EQ(on_board(-1, 3), 0);
    EXPECT_EQ(on_board(0, 7), 1);
    EXPECT_EQ(on_board(7, 0), 1);
}

using RulesDeathTest = testing::Test;

TEST(RulesDeathTest, ABadColourEndsTheProcess) {
    EXPECT_EXIT(revturn('n'), testing::ExitedWithCode(status_internal_error),
                "^error in revturn.arg isn.\n$");
    Board board;
    init_board(board);
    EXPECT_EXIT(can_put(board, 20, 'x'), testing::ExitedWithCode(status_internal_error),
                "^error in revturn.arg isx.\n$");
}

TEST(RulesDeathTest, AForeignCellEndsTheProcess) {
    Board board;
    init_board(board);
    board[35] = 'x';
    EXPECT_EXIT(get_nip_stone(board, 43, 6, black), testing::ExitedWithCode(status_internal_error),
                "^error in get_nip_stone.\\[35\\]is x\\(120\\).\n$");
    // A byte above 127 is shown as a signed 8-bit number.
    board[35] = static_cast<char>(0xe9);
    EXPECT_EXIT(get_nip_stone(board, 43, 6, black), testing::ExitedWithCode(status_internal_error),
                "^error in get_nip_stone.\\[35\\]is .\\(-23\\).\n$");
}

}  // namespace
