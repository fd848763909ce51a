// Level-3 decisions on a fixed suite, by the plain board-array search and by the packed search.
// Reports the time per decision and per leaf of each, and the ratio of the two.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "bench/search_suite.hpp"
#include "board/judge.hpp"
#include "board/rules.hpp"
#include "cpu/lookahead.hpp"
#include "cpu/search_variants.hpp"

namespace {

constexpr int root_depth = 4;

// The work of one decision, without its printed line: every candidate valued by `search`.
Score decide(const Board& board, Searcher search) {
    MoveList list;
    get_put_list(board, black, list);
    Score sum = 0;
    for (int i = 0; list[i] != list_end; ++i) {
        Board after;
        copy_board(after, board);
        put_stone(after, list[i], black);
        if (judge(after)) continue;
        MoveList replies;
        get_put_list(after, white, replies);
        sum ^= search(after, white, replies, root_depth);
    }
    return sum;
}

// Leaves (evaluations) of the whole tree of a decision: the work the plain search does.
long tree_leaves(Mask own, Mask opp, Mask moves, int depth) {
    if (moves == 0) return tree_leaves(opp, own, legal_moves(opp, own), depth - 1);
    long leaves = 0;
    for (; moves; moves &= moves - 1) {
        const auto [other, mover] = play_move(own, opp, first_square(moves));
        const Mask replies = legal_moves(other, mover);
        if (replies == 0 && legal_moves(mover, other) == 0) continue;
        leaves += depth > 0 ? tree_leaves(other, mover, replies, depth - 1) : 1;
    }
    return leaves;
}

long decision_leaves(const Board& board) {
    // The root's moves make one more level above the search's depth.
    const Packed p = pack(board, black);
    return tree_leaves(p.own, p.opp, legal_moves(p.own, p.opp), root_depth + 1);
}

void run_decisions(benchmark::State& state, Searcher search, int first, int last) {
    long leaves = 0;
    for (int i = first; i < last; ++i) {
        Board board;
        std::memcpy(board, search_suite[i].cells, 64);
        leaves += decision_leaves(board);
    }
    for (auto _ : state) {
        for (int i = first; i < last; ++i) {
            Board board;
            std::memcpy(board, search_suite[i].cells, 64);
            benchmark::DoNotOptimize(decide(board, search));
        }
    }
    state.counters["decisions"] = last - first;
    state.counters["leaves"] = static_cast<double>(leaves);
    state.counters["per_decision"] = benchmark::Counter(
        last - first, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["per_leaf"] = benchmark::Counter(
        static_cast<double>(leaves),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

constexpr int suite_size = static_cast<int>(std::size(search_suite));

void register_all() {
    struct Kind {
        const char* name;
        Searcher search;
    };
    for (const auto& [kind, search] :
         {Kind{"plain", read_ahead}, Kind{"packed", packed_read_ahead}}) {
        benchmark::RegisterBenchmark((std::string(kind) + "/suite").c_str(), run_decisions, search,
                                     0, suite_size)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        for (int i = 0; i < suite_size; ++i)
            benchmark::RegisterBenchmark((std::string(kind) + "/" + search_suite[i].name).c_str(),
                                         run_decisions, search, i, i + 1)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
    }
}

// Prints, after the usual table, how many times faster the packed search is on each entry.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nplain / packed time, measured in this run:\n");
        for (const auto& [name, plain] : times_) {
            if (name.rfind("plain/", 0) != 0) continue;
            const std::string rest = name.substr(6);
            const auto packed = times_.find("packed/" + rest);
            if (packed != times_.end() && packed->second > 0)
                std::printf("  %-40s %8.1f\n", rest.c_str(), plain / packed->second);
        }
    }

  private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    register_all();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
