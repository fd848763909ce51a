// The parallel search against the plain one at every thread count, in a build with threads.
#include "cpu/parallel_search.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/search_suite.hpp"
#include "board/judge.hpp"
#include "board/move_list.hpp"
#include "board/rules.hpp"
#include "board/system.hpp"
#include "cpu/lookahead.hpp"
#include "cpu/search_variants.hpp"
#include "cpu/worker_pool.hpp"
#include "sample_positions.hpp"

namespace {

// The thread counts the parallel search is checked with; the pools are made once.
std::vector<WorkerPool*> pools() {
    static std::vector<std::unique_ptr<WorkerPool>> made = [] {
        std::vector<std::unique_ptr<WorkerPool>> out;
        for (const int threads : {1, 2, 3, 7, usable_cores()})
            if (threads != 1 || out.empty()) out.push_back(std::make_unique<WorkerPool>(threads));
        return out;
    }();
    std::vector<WorkerPool*> out;
    for (const auto& pool : made) out.push_back(pool.get());
    return out;
}

std::vector<Score> as_vector(const Score* values, const MoveList& list) {
    return std::vector<Score>(values, values + count_list(list));
}

TEST(ParallelSearch, GivesThePlainValuesAtReducedDepthOnEveryThreadCount) {
    int decided = 0;
    for (const Position& p : sample_positions(5, 12)) {
        MoveList list;
        get_put_list(p.board, p.to_move, list);
        if (judge(p.board) || list[0] == list_end) continue;
        for (int depth = -1; depth <= 1; ++depth) {
            Score plain[list_capacity], parallel[list_capacity];
            candidate_values(p.board, p.to_move, list, depth, read_ahead, plain);
            for (WorkerPool* pool : pools()) {
                // However small the decision, the workers take part.
                level3_values(p.board, p.to_move, list, depth, chosen_variant(), *pool, parallel,
                              0);
                ASSERT_EQ(as_vector(parallel, list), as_vector(plain, list))
                    << pool->threads() << " threads, depth " << depth;
            }
        }
        ++decided;
    }
    EXPECT_GT(decided, 500);
}

// At full depth on the suite, against the chosen variant on one thread, which the packed tests
// tie to the plain search there. (Left out of the ThreadSanitizer run, which is slow at full
// depth and checks the pool on the reduced depths above.)
class PooledSearchOnSuite : public testing::TestWithParam<SuitePosition> {};

TEST_P(PooledSearchOnSuite, EveryThreadCountGivesTheOneThreadValues) {
    Board board;
    std::memcpy(board, GetParam().cells, 64);
    MoveList list;
    get_put_list(board, black, list);
    ASSERT_GE(count_list(list), 2);
    Score one[list_capacity], parallel[list_capacity];
    candidate_values(board, black, list, 4, packed_read_ahead, one);
    for (WorkerPool* pool : pools()) {
        level3_values(board, black, list, 4, chosen_variant(), *pool, parallel);
        EXPECT_EQ(as_vector(parallel, list), as_vector(one, list)) << pool->threads() << " threads";
        // Taken for a small decision: the caller starts alone, and on the larger positions
        // hands what is left to the workers partway through.
        level3_values(board, black, list, 4, chosen_variant(), *pool, parallel, 1e300);
        EXPECT_EQ(as_vector(parallel, list), as_vector(one, list))
            << pool->threads() << " threads, woken partway";
    }
}

INSTANTIATE_TEST_SUITE_P(Suite, PooledSearchOnSuite, testing::ValuesIn(search_suite),
                         [](const testing::TestParamInfo<SuitePosition>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
