// Times level-3 decisions on the suite with the packed search on one thread, as the program in a
// build without threads makes them, in every build (Google Benchmark does not build for
// WebAssembly): the WebAssembly module and a native build are compared by running both.
// Usage: reversi_suite_time [ROUNDS]; prints the best round's time a decision and the sum of all
// values, which must be the same in every build.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "bench/search_suite.hpp"
#include "board/rules.hpp"
#include "cpu/lookahead.hpp"
#include "cpu/search_variants.hpp"

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    double best = 1e300;
    long long sum = 0;
    for (int round = 0; round < rounds; ++round) {
        sum = 0;
        const auto start = std::chrono::steady_clock::now();
        for (const SuitePosition& p : search_suite) {
            Board board;
            std::memcpy(board, p.cells, 64);
            MoveList list;
            get_put_list(board, black, list);
            Score values[list_capacity];
            candidate_values(board, black, list, 4, packed_read_ahead, values);
            for (int i = 0; list[i] != list_end; ++i) sum += values[i];
        }
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    const int decisions = static_cast<int>(std::size(search_suite));
    std::printf("%s: %.3f ms a decision, best of %d rounds of %d; values sum %lld\n",
                chosen_variant().name, best / decisions, rounds, decisions, sum);
}
