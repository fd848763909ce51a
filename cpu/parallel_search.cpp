#include "parallel_search.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>

#include "cpu/search_tasks.hpp"

namespace {

// The tasks of one decision, handed out in order to whichever thread asks next. The workers
// are woken before the tasks are made, which takes less time than their waking; `ready` tells
// them the tasks are there.
struct Decision {
    PackedSearch search;
    const SearchTask* tasks = nullptr;
    int count = 0;
    std::atomic<bool> ready{false};
    std::atomic<int> next{0};
    std::atomic<Score> best[list_capacity];
};

void raise(std::atomic<Score>& best, Score value) {
    Score held = best.load(std::memory_order_relaxed);
    while (value > held && !best.compare_exchange_weak(held, value, std::memory_order_relaxed)) {
    }
}

void value_task(Decision& d, const SearchTask& t) {
    std::atomic<Score>& best = d.best[t.candidate];
    if (best.load(std::memory_order_relaxed) == score_won) return;  // nothing can raise it
    raise(best, d.search(t.own, t.opp, t.moves, t.depth));
}

void value_tasks(void* context) {
    Decision& d = *static_cast<Decision*>(context);
    while (!d.ready.load(std::memory_order_acquire)) relax();  // the caller is making them
    for (int i; (i = d.next.fetch_add(1, std::memory_order_relaxed)) < d.count;)
        value_task(d, d.tasks[i]);
}

// A decision estimated under the threshold of waking starts on the caller alone. The estimate
// can be a few times too low; still at it after this long, with tasks left, the caller wakes the
// workers for the rest.
constexpr auto longest_alone = std::chrono::microseconds(200);

}  // namespace

void level3_values(const Board& board, Colour colour, const MoveList& list, int depth,
                   const SearchVariant& variant, WorkerPool& pool, Score* values,
                   double wake_above) {
    SearchTask buffers[2][task_room];
    SearchTask* tasks = buffers[0];
    SearchTask* spare = buffers[1];
    // The scores found while the tasks are made, before any worker looks: the games that end
    // on the moves split.
    Score found[list_capacity];
    int n = root_tasks(board, colour, list, depth, tasks, found);
    double leaves = 0;
    if (pool.threads() > 1) {
        // The estimate is much closer one level down, from the replies' own numbers of moves.
        bool grew = false;
        n = split_level(tasks, spare, n, task_room, variant.children, found, grew);
        for (int k = 0; k < n; ++k) leaves += estimated_leaves(tasks[k]);
    }
    Decision d;
    d.search = variant.search;
    for (int i = 0; list[i] != list_end; ++i) d.best[i].store(found[i], std::memory_order_relaxed);
    int first = 0;  // the tasks valued by the caller alone
    if (pool.threads() == 1 || leaves < wake_above) {
        const auto deadline = std::chrono::steady_clock::now() + longest_alone;
        for (; first < n; ++first) {
            if (pool.threads() > 1 && n - first >= 2 &&
                std::chrono::steady_clock::now() >= deadline)
                break;
            value_task(d, tasks[first]);
        }
    }
    if (first < n) {
        pool.start(value_tasks, &d);
        n = static_cast<int>(std::copy(tasks + first, tasks + n, tasks) - tasks);
        d.count = split_tasks(tasks, spare, n, pool.threads(), variant.children, found);
        for (int i = 0; list[i] != list_end; ++i) raise(d.best[i], found[i]);
        d.tasks = tasks;
        d.ready.store(true, std::memory_order_release);
        pool.finish();
    }
    for (int i = 0; list[i] != list_end; ++i) values[i] = d.best[i].load(std::memory_order_relaxed);
}
