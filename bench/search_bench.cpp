// Level-3 decisions on a fixed suite: by the plain board-array search, by the packed search of
// each instruction-set variant on one thread, and by the chosen variant on 1, 2, 4, 8, ... and
// all usable threads. Reports the time per decision and per leaf, the ratio to the plain search
// and, for the thread counts, the parallel efficiency, all measured in the same run.
//
// --variant=NAME takes the thread rows with another variant that runs here than the chosen
// one: x86-64-v3 on a machine with AVX-512 shows how the threads of an AVX2 machine scale.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench/search_suite.hpp"
#include "board/rules.hpp"
#include "cpu/lookahead.hpp"
#include "cpu/parallel_search.hpp"
#include "cpu/search_variants.hpp"
#include "cpu/worker_pool.hpp"

namespace {

constexpr int root_depth = 4;
constexpr int suite_size = static_cast<int>(std::size(search_suite));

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

struct Decision {
    Board board;
    MoveList list;
};

std::vector<Decision> decisions(int first, int last) {
    std::vector<Decision> out(static_cast<std::size_t>(last - first));
    for (int i = first; i < last; ++i) {
        Decision& d = out[static_cast<std::size_t>(i - first)];
        std::memcpy(d.board, search_suite[i].cells, 64);
        get_put_list(d.board, black, d.list);
    }
    return out;
}

void count(benchmark::State& state, int first, int last) {
    long leaves = 0;
    for (const Decision& d : decisions(first, last)) leaves += decision_leaves(d.board);
    state.counters["decisions"] = last - first;
    state.counters["leaves"] = static_cast<double>(leaves);
    state.counters["per_decision"] = benchmark::Counter(
        last - first, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["per_leaf"] = benchmark::Counter(
        static_cast<double>(leaves),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The work of a decision without its printed line: every candidate valued.
void plain(benchmark::State& state, int first, int last) {
    const std::vector<Decision> suite = decisions(first, last);
    Score values[list_capacity];
    for (auto _ : state) {
        for (const Decision& d : suite) {
            candidate_values(d.board, black, d.list, root_depth, read_ahead, values);
            benchmark::DoNotOptimize(values);
        }
    }
    count(state, first, last);
}

void packed(benchmark::State& state, const SearchVariant* variant, int threads, int first,
            int last) {
    const std::vector<Decision> suite = decisions(first, last);
    WorkerPool pool(threads);
    Score values[list_capacity];
    for (auto _ : state) {
        for (const Decision& d : suite) {
            level3_values(d.board, black, d.list, root_depth, *variant, pool, values);
            benchmark::DoNotOptimize(values);
        }
    }
    count(state, first, last);
}

template <class... Args>
void add(const std::string& name, Args&&... args) {
    benchmark::RegisterBenchmark(name.c_str(), std::forward<Args>(args)...)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

// kind/variant/Nt/positions, so that the reporter can pair the rows.
std::string packed_name(const SearchVariant& variant, int threads, const char* positions) {
    std::string name = "packed/";
    name += variant.name;
    name += '/';
    name += std::to_string(threads);
    name += "t/";
    name += positions;
    return name;
}

void register_all(const SearchVariant& chosen) {
    const int cores = usable_cores();
    add("plain/suite", plain, 0, suite_size);
    for (int i = 0; i < suite_size; ++i) {
        std::string name = "plain/";
        name += search_suite[i].name;
        add(name, plain, i, i + 1);
    }
    for (int v = 0; v < search_variant_count; ++v)
        if (search_variants[v].runs_here())
            add(packed_name(search_variants[v], 1, "suite"), packed, &search_variants[v], 1, 0,
                suite_size);
    for (int threads = 2; threads < cores; threads *= 2)
        add(packed_name(chosen, threads, "suite"), packed, &chosen, threads, 0, suite_size);
    if (cores > 1) add(packed_name(chosen, cores, "suite"), packed, &chosen, cores, 0, suite_size);
    for (int i = 0; i < suite_size; ++i)
        add(packed_name(chosen, cores, search_suite[i].name), packed, &chosen, cores, i, i + 1);
}

// After the usual table: each packed row against the plain row of the same positions, and each
// thread count against one thread of the same variant.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    explicit RatioReporter(const SearchVariant& threaded) : threaded_(&threaded) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            std::string name = run.benchmark_name();
            name = name.substr(0, name.rfind("/real_time"));
            Row& row = rows_[name];
            row.seconds = run.GetAdjustedRealTime() / 1e3;  // the unit is milliseconds
            row.decisions = run.counters.at("decisions");
            row.leaves = run.counters.at("leaves");
            order_.push_back(name);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nchosen variant: %s, threads measured with: %s, usable cores: %d; "
                    "measured in this run:\n",
                    chosen_variant().name, threaded_->name, usable_cores());
        std::printf("  %-36s %12s %10s %12s %11s\n", "", "per decision", "per leaf", "plain/this",
                    "efficiency");
        for (const std::string& name : order_) {
            const Row& row = rows_[name];
            const std::string positions = name.substr(name.rfind('/') + 1);
            std::printf("  %-36s %9.3f ms %7.2f ns", name.c_str(),
                        row.seconds / row.decisions * 1e3,
                        row.leaves > 0 ? row.seconds / row.leaves * 1e9 : 0.0);
            std::string plain_name = "plain/";
            plain_name += positions;
            const auto plain = rows_.find(plain_name);
            if (name.rfind("packed/", 0) == 0 && plain != rows_.end())
                std::printf(" %12.1f", plain->second.seconds / row.seconds);
            else
                std::printf(" %12s", "");
            // packed/VARIANT/Nt/POSITIONS against packed/VARIANT/1t/POSITIONS
            const std::size_t t = name.rfind("t/");
            const std::size_t slash = name.rfind('/', t);
            if (name.rfind("packed/", 0) == 0 && t != std::string::npos) {
                const int threads = std::stoi(name.substr(slash + 1, t - slash - 1));
                std::string one_name = name.substr(0, slash);
                one_name += "/1t/";
                one_name += positions;
                const auto one = rows_.find(one_name);
                if (threads > 1 && one != rows_.end())
                    std::printf(" %10.0f %%", 100 * one->second.seconds / (threads * row.seconds));
            }
            std::printf("\n");
        }
    }

  private:
    struct Row {
        double seconds = 0, decisions = 0, leaves = 0;
    };
    const SearchVariant* threaded_;
    std::map<std::string, Row> rows_;
    std::vector<std::string> order_;
};

// The variant named by --variant=NAME, taken out of the arguments; the chosen one without it.
const SearchVariant* threaded_variant(int& argc, char** argv) {
    const SearchVariant* found = &chosen_variant();
    constexpr const char* option = "--variant=";
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], option, std::strlen(option)) != 0) {
            argv[kept++] = argv[i];
            continue;
        }
        const char* name = argv[i] + std::strlen(option);
        found = nullptr;
        for (int v = 0; v < search_variant_count; ++v)
            if (std::strcmp(search_variants[v].name, name) == 0 && search_variants[v].runs_here())
                found = &search_variants[v];
        if (!found) {
            std::fprintf(stderr, "reversi_bench: no variant %s that runs here\n", name);
            return nullptr;
        }
    }
    argc = kept;
    argv[argc] = nullptr;
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    const SearchVariant* threaded = threaded_variant(argc, argv);
    if (!threaded) return 2;
    register_all(*threaded);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(*threaded);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
