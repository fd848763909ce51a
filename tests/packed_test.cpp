// The packed rules and search against the board-array rules and the plain search.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bench/search_suite.hpp"
#include "board/bitboard.hpp"
#include "board/judge.hpp"
#include "board/move_list.hpp"
#include "board/rules.hpp"
#include "cpu/evaluation.hpp"
#include "cpu/lookahead.hpp"
#include "cpu/packed_evaluation.hpp"
#include "cpu/search_variants.hpp"
#include "sample_positions.hpp"

namespace {

// Square n becomes bit n, so the list 10, 25 gives 1024 + 33554432 = 33555456. Order is lost, so
// comparisons with a mask are between sets of squares.
Mask as_mask(const MoveList& list) {
    Mask m = 0;
    for (int i = 0; list[i] != list_end; ++i) m |= Mask{1} << list[i];
    return m;
}

TEST(PackedRules, AgreeWithTheBoardRules) {
    for (const Position& p : sample_positions(2024, 400)) {
        // A packed position has no colours, only the stones of the side named (own) and of the
        // other side (opp). unpack therefore needs the same colour again to restore the board.
        const Packed packed = pack(p.board, p.to_move);
        Board round_trip;
        unpack(packed, p.to_move, round_trip);
        ASSERT_EQ(std::memcmp(round_trip, p.board, 64), 0);
        MoveList list;
        get_put_list(p.board, p.to_move, list);
        ASSERT_EQ(legal_moves(packed.own, packed.opp), as_mask(list));
        MoveList other;
        get_put_list(p.board, revturn(p.to_move), other);
        // The game is over exactly when neither side has a legal square; an empty list for the
        // side to move alone is a pass.
        const bool over = judge(p.board) != 0;
        ASSERT_EQ(over, list[0] == list_end && other[0] == list_end);
        for (int i = 0; list[i] != list_end; ++i) {
            Board after;
            copy_board(after, p.board);
            put_stone(after, list[i], p.to_move);
            const Mask turned = flipped_stones(packed.own, packed.opp, list[i]);
            // flipped_stones leaves out the stone just placed, so it is added here. The shift
            // binds tighter than the bitwise or, and Mask{1} keeps it 64 bits wide for squares up
            // to 63. From the start, black's e3 (20) turns e4 (28): bit 28 moves from opp to own,
            // and bit 20 is new.
            const Packed moved{packed.own | turned | Mask{1} << list[i], packed.opp & ~turned};
            ASSERT_EQ(moved.own, pack(after, p.to_move).own) << "move " << list[i];
            ASSERT_EQ(moved.opp, pack(after, p.to_move).opp) << "move " << list[i];
            ASSERT_EQ(turned_weight(turned), packed_weight(turned)) << "move " << list[i];
        }
        // Both views are evaluated, not just the mover's, so that own and opp are also tried the
        // other way round.
        for (const Colour c : {black, white}) {
            const Packed view = pack(p.board, c);
            ASSERT_EQ(packed_eval_position(view.own, view.opp), eval_position(p.board, c));
            ASSERT_EQ(packed_eval_corner(view.own, view.opp), eval_corner(p.board, c));
        }
    }
}

// The eight-position forms give in every lane what the board rules give.
TEST(PackedRules, EveryLaneOfTheEightPositionFormsAgrees) {
    const std::vector<Position> positions = sample_positions(99, 200);
    // Each lane gets a different position, so a result that lands in the wrong lane shows up. A
    // remainder of fewer than eight positions is left out.
    for (std::size_t first = 0; first + 8 <= positions.size(); first += 8) {
        Mask own[8], opp[8], moves[8];
        for (int k = 0; k < 8; ++k) {
            const Packed p = pack(positions[first + k].board, positions[first + k].to_move);
            own[k] = p.own;
            opp[k] = p.opp;
        }
        legal_moves_x8(own, opp, moves);
        for (int k = 0; k < 8; ++k) {
            MoveList list;
            get_put_list(positions[first + k].board, positions[first + k].to_move, list);
            ASSERT_EQ(moves[k], as_mask(list)) << "lane " << k;
        }
    }
    for (const Position& p : positions) {
        MoveList list;
        get_put_list(p.board, p.to_move, list);
        const Packed packed = pack(p.board, p.to_move);
        const int n = count_list(list);
        // One position's moves are taken eight at a time: with 11 moves the second round fills
        // three lanes and leaves five without a stone.
        for (int first = 0; first < n; first += 8) {
            Mask owns[8], opps[8], stones[8] = {}, turned[8];
            // All the lanes hold the same stones; only the square played differs between them.
            for (int k = 0; k < 8; ++k) owns[k] = packed.own, opps[k] = packed.opp;
            for (int k = 0; k < 8 && first + k < n; ++k) stones[k] = Mask{1} << list[first + k];
            flipped_stones_x8(owns, opps, stones, turned);
            for (int k = 0; k < 8; ++k) {
                // A lane without a stone must turn nothing, so a partly filled round needs no
                // special care.
                if (stones[k] == 0) {
                    EXPECT_EQ(turned[k], 0u);
                    continue;
                }
                Board after;
                copy_board(after, p.board);
                put_stone(after, list[first + k], p.to_move);
                // A turned stone leaves the opponent's side, so what remains of opp is compared
                // with the board after the move.
                ASSERT_EQ(packed.opp & ~turned[k], pack(after, p.to_move).opp)
                    << "lane " << k << " square " << list[first + k];
            }
        }
    }
}

// Counts the lines of play of the given length. The two masks change places at each step, so own
// is always the side to move, and passed tells that the step before was a pass.
std::uint64_t packed_perft(Mask own, Mask opp, int depth, bool passed = false) {
    if (depth == 0) return 1;
    Mask moves = legal_moves(own, opp);
    // A pass uses up one step of depth. A second pass in a row ends the game, which counts as one
    // line however much depth is left.
    if (moves == 0) return passed ? 1 : packed_perft(opp, own, depth - 1, true);
    std::uint64_t leaves = 0;
    // The step clears the lowest set bit, so first_square must name that same bit; otherwise some
    // moves would be counted twice and others missed.
    for (; moves; moves &= moves - 1) {
        const int pos = first_square(moves);
        const Mask turned = flipped_stones(own, opp, pos);
        // The opponent, less the turned stones, moves next. Leaving out the last argument resets
        // passed to false after a real move.
        leaves += packed_perft(opp & ~turned, own | turned | Mask{1} << pos, depth - 1);
    }
    return leaves;
}

TEST(PackedRules, PerftToDepthTen) {
    // Entry depth - 1 belongs to each depth: 4 first moves, then 3 replies to each, 12 in all.
    const std::uint64_t expected[] = {4, 12, 56, 244, 1396, 8200, 55092, 390216, 3005288, 24571284};
    Board board;
    init_board(board);
    const Packed start = pack(board, black);
    for (int depth = 1; depth <= 10; ++depth)
        EXPECT_EQ(packed_perft(start.own, start.opp, depth), expected[depth - 1]) << depth;
}

// Each compiled variant this processor runs, called directly.
std::vector<const SearchVariant*> runnable_variants() {
    // Keeps the table's order and points into the table itself, so an entry can be compared by
    // address with the chosen variant.
    std::vector<const SearchVariant*> out;
    for (int v = 0; v < search_variant_count; ++v)
        if (search_variants[v].runs_here()) out.push_back(&search_variants[v]);
    return out;
}

TEST(SearchVariants, TheFastestThatThisProcessorRunsIsChosen) {
    ASSERT_GT(search_variant_count, 0);
    EXPECT_STREQ(search_variants[search_variant_count - 1].name, "baseline");
    EXPECT_TRUE(search_variants[search_variant_count - 1].runs_here());
    // Nothing is timed here: the fastest is taken to be the first entry in the table that runs.
    // The baseline, at the end, must run too, so there is a front to compare with.
    EXPECT_EQ(&chosen_variant(), runnable_variants().front());
    std::printf("chosen variant: %s\n", chosen_variant().name);
}

TEST(PackedSearch, EveryVariantGivesThePlainValuesAtReducedDepth) {
    int searched = 0;
    for (const Position& p : sample_positions(77, 60)) {
        // Only finished games are skipped. A position where the side to move must pass stays in,
        // so the variants are also tried with an empty set of moves.
        if (judge(p.board)) continue;
        MoveList list;
        get_put_list(p.board, p.to_move, list);
        const Packed packed = pack(p.board, p.to_move);
        // Depth -1 is the level a pass at depth 0 leads to, where each move is evaluated at once.
        for (int depth = -1; depth <= 1; ++depth) {
            const Score plain = read_ahead(p.board, p.to_move, list, depth);
            for (const SearchVariant* v : runnable_variants())
                ASSERT_EQ(v->search(packed.own, packed.opp, as_mask(list), depth), plain)
                    << v->name << " depth " << depth;
        }
        ++searched;
    }
    // Guards against a test that passes because nearly every position was skipped.
    EXPECT_GT(searched, 3000);
}

// Only the entries that have a candidate are taken; the rest of the array holds no result.
std::vector<Score> as_vector(const Score* values, const MoveList& list) {
    return std::vector<Score>(values, values + count_list(list));
}

// The values written beside a position of the suite.
std::vector<Score> suite_values(const SuitePosition& p) {
    std::vector<Score> out;
    for (const char* s = p.values; *s;) {
        char* end;
        // Parsed as long long, so the extremes -2147483648 and 2147483647 are read whole before
        // the cast to Score.
        const long long value = std::strtoll(s, &end, 10);
        // strtoll leaves end at s when it finds no number, and without the break the loop would
        // never advance. A space after the last value counts as this error too.
        if (end == s) {
            ADD_FAILURE() << p.name << ": no value at \"" << s << "\"";
            break;
        }
        out.push_back(static_cast<Score>(value));
        s = end;
    }
    return out;
}

// What a level-3 decision writes depends only on the candidates' values, so equal values at
// the root mean an equal printed line and an equal set of squares to draw from.
class SearchOnSuite : public testing::TestWithParam<SuitePosition> {};

// Each variant on one thread, and level 3 as the program runs it (on every core, or on the
// caller alone in a build without threads).
TEST_P(SearchOnSuite, EveryVariantAndTheProgramsLevelThreeGiveTheSuitesValuesAtFullDepth) {
    Board board;
    std::memcpy(board, GetParam().cells, 64);
    MoveList list;
    get_put_list(board, black, list);
    ASSERT_GE(count_list(list), 2);
    Score packed[list_capacity];
    for (const SearchVariant* v : runnable_variants()) {
        const Packed root = pack(board, black);
        for (int i = 0; list[i] != list_end; ++i) {
            // play_move returns the position as the opponent sees it, so after.own holds the
            // stones of the side to reply.
            const Packed after = play_move(root.own, root.opp, list[i]);
            const Mask replies = legal_moves(after.own, after.opp);
            // With no reply and no further move for black the game is over, and it is scored with
            // black's stones, now after.opp, given first. If only the reply is missing, the
            // variant gets an empty mask and handles the pass itself.
            packed[i] = replies == 0 && legal_moves(after.opp, after.own) == 0
                            ? packed_finished(after.opp, after.own)
                            : v->search(after.own, after.opp, replies, 4);
        }
        EXPECT_EQ(as_vector(packed, list), suite_values(GetParam())) << v->name;
    }
    level3_candidate_values(board, black, list, 4, packed);
    EXPECT_EQ(as_vector(packed, list), suite_values(GetParam())) << "the program's level 3";
}

// The suite's values are the plain search's. It takes nineteen twentieths of the time at full
// depth, some minutes emulated or sanitized: those builds leave it to the native ones, and tie
// it to the packed search at reduced depth (above) on thousands of positions.
TEST_P(SearchOnSuite, ThePlainSearchGivesTheSuitesValuesAtFullDepth) {
#ifdef REVERSI_PLAIN_SEARCH_AT_REDUCED_DEPTH_ONLY
    // GTEST_SKIP returns from the test, so the code below is still compiled in this build but not
    // run.
    GTEST_SKIP() << "slow in this build: the plain search is checked at full depth natively";
#endif
    Board board;
    std::memcpy(board, GetParam().cells, 64);
    MoveList list;
    get_put_list(board, black, list);
    Score plain[list_capacity];
    // candidate_values takes the search as an argument; read_ahead makes this the plain search on
    // the board array.
    candidate_values(board, black, list, 4, read_ahead, plain);
    EXPECT_EQ(as_vector(plain, list), suite_values(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Suite, SearchOnSuite, testing::ValuesIn(search_suite),
                         [](const testing::TestParamInfo<SuitePosition>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so a hyphen becomes an underscore. Names must still differ
                             // after that.
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
