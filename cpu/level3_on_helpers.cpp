#include <algorithm>

#include "cpu/lookahead.hpp"
#include "cpu/search_tasks.hpp"
#include "cpu/search_variants.hpp"

// In a web page the program runs on a worker of its own, which may have helper workers, each
// running this same module: a decision's tasks are handed to them through the page, which lets
// the program wait for their values as it waits for input, and each helper values its share with
// reversi_value_given below. Without helpers (under Node.js, or where none could start) the
// program values the tasks itself. Either way every task is one call of the packed search, so the
// values, the line written and the draws are those of the search on one thread.

extern "C" {

// How many helpers the page has for the program: 0 for none.
__attribute__((import_module("reversi"), import_name("helpers"))) int reversi_helpers();

// Has the helpers value `count` tasks of `size` bytes each, of estimated sizes `sizes` (their
// leaves, the largest first), below the candidates `candidates`, which they share out: task k's
// value goes to values[k]. Once a task of a candidate is valued at the largest score, the
// candidate's other tasks may be left unvalued, with the lowest score, as the search on one
// thread leaves the rest of a level once it holds that score. Returns 0, having written nothing,
// when no helper could take them.
__attribute__((import_module("reversi"), import_name("value_tasks"))) int reversi_value_tasks(
    const SearchTask* tasks, int count, int size, const double* sizes, const int* candidates,
    Score* values);

}  // extern "C"

namespace {

// Handing tasks out and their values back costs some hundreds of microseconds: a decision
// estimated at fewer leaves than this (some 4 ms on one core of a fast machine) is valued by the
// program alone.
constexpr double leaves_worth_helpers = 20000;

// The tasks of a decision, and a helper's share of one, which the page writes here. They are
// kept off the stack, which then holds no more for a decision than for the search itself.
SearchTask buffers[2][task_room];
double task_sizes[task_room];
int task_candidates[task_room];
Score task_values[task_room];

}  // namespace

void level3_candidate_values(const Board& board, Colour colour, const MoveList& list, int depth,
                             Score* values) {
    const SearchVariant& variant = chosen_variant();
    SearchTask* tasks = buffers[0];
    SearchTask* spare = buffers[1];
    Score best[list_capacity];
    int n = root_tasks(board, colour, list, depth, tasks, best);
    bool valued = false;
    if (const int helpers = reversi_helpers(); helpers > 0) {
        // The estimate is much closer one level down, from the replies' own numbers of moves.
        bool grew = false;
        n = split_level(tasks, spare, n, task_room, variant.children, best, grew);
        double leaves = 0;
        for (int k = 0; k < n; ++k) leaves += estimated_leaves(tasks[k]);
        if (leaves >= leaves_worth_helpers) {
            n = split_tasks(tasks, spare, n, helpers, variant.children, best);
            // A candidate already won by a game ending on a move split needs none of its tasks.
            const auto won = [&](const SearchTask& t) { return best[t.candidate] == score_won; };
            n = static_cast<int>(std::remove_if(tasks, tasks + n, won) - tasks);
            for (int k = 0; k < n; ++k) {
                task_sizes[k] = estimated_leaves(tasks[k]);
                task_candidates[k] = tasks[k].candidate;
            }
            valued = n == 0 || reversi_value_tasks(tasks, n, sizeof(SearchTask), task_sizes,
                                                   task_candidates, task_values) != 0;
        }
    }
    for (int k = 0; k < n; ++k) {
        const SearchTask& t = tasks[k];
        if (valued)
            raise_score(best[t.candidate], task_values[k]);
        else if (best[t.candidate] != score_won)  // nothing can raise it
            raise_score(best[t.candidate], variant.search(t.own, t.opp, t.moves, t.depth));
    }
    for (int i = 0; list[i] != list_end; ++i) values[i] = best[i];
}

// A helper's side: the page writes its share of the tasks at reversi_task_room(), then
// reversi_value_given(count) values them and returns where their values are. A task whose
// candidate an earlier one of the share has won is left at the lowest score: nothing can raise
// the candidate, and the search on one thread would not have looked.
extern "C" __attribute__((export_name("reversi_task_room"))) SearchTask* reversi_task_room() {
    return buffers[0];
}

extern "C" __attribute__((export_name("reversi_value_given"))) const Score* reversi_value_given(
    int count) {
    const PackedSearch search = chosen_variant().search;
    bool won[list_capacity] = {};
    for (int k = 0; k < count; ++k) {
        const SearchTask& t = buffers[0][k];
        task_values[k] = won[t.candidate] ? score_lost : search(t.own, t.opp, t.moves, t.depth);
        if (task_values[k] == score_won) won[t.candidate] = true;
    }
    return task_values;
}
