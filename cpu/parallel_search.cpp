#include "parallel_search.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <utility>

#include "board/bitboard.hpp"
#include "cpu/packed_evaluation.hpp"

namespace {

// A call of the packed search that is still to be made, for the candidate it lies below.
struct Task {
    Mask own, opp, moves;
    int depth;
    int candidate;
};

// The tasks of one decision, handed out in order to whichever thread asks next. The workers
// are woken before the tasks are made, which takes less time than their waking; `ready` tells
// them the tasks are there.
struct Decision {
    PackedSearch search;
    const Task* tasks = nullptr;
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

void value_task(Decision& d, const Task& t) {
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

// Appends to out the calls that the packed search makes for t, and raises the candidate's best
// by the scores of the games that end on its moves: the same values, one level further down.
// Returns how many tasks it appended, at most one per move, or one for a pass.
int expand(const Task& t, PackedChildren children, Task* out, std::atomic<Score>* best) {
    if (t.moves == 0) {
        out[0] = {t.opp, t.own, legal_moves(t.opp, t.own), t.depth - 1, t.candidate};
        return 1;
    }
    Packed next[board_cells];
    Mask next_moves[board_cells];
    Score ended = score_lost;
    const int n = children(t.own, t.opp, t.moves, next, next_moves, ended);
    raise(best[t.candidate], ended);
    for (int i = 0; i < n; ++i)
        out[i] = {next[i].own, next[i].opp, next_moves[i], t.depth - 1, t.candidate};
    return n;
}

// Enough tasks that threads finishing early find more work, but few enough that handing them out
// costs nothing next to valuing them; a task of fewer leaves than `least_split` (some ten
// microseconds) is not worth splitting.
constexpr int tasks_per_thread = 16;
constexpr int task_room = 2048;
constexpr double least_split = 1000;

// A decision estimated under the threshold of waking starts on the caller alone. The estimate
// can be a few times too low; still at it after this long, with tasks left, the caller wakes the
// workers for the rest.
constexpr auto longest_alone = std::chrono::microseconds(200);

// The leaves below a task if each level had as many moves as its first: within a factor of four
// of the true count on the positions of the benchmark.
double estimated_leaves(const Task& t) {
    const double moves = t.moves ? count_stones(t.moves) : 1;
    double leaves = moves;
    for (int level = 0; level < t.depth; ++level) leaves *= moves;
    return leaves;
}

// Replaces each task by its children, once, while the tasks are fewer than `enough`; a task
// stays whole once the others make enough, when it is small, when its children do not fit, or
// when it is a last level (depth 0 or less), which scores its moves at once. Returns the new
// count, with `tasks` pointing at them; false in `grew` when no task was split.
int split_level(Task*& tasks, Task*& spare, int n, int enough, PackedChildren children,
                std::atomic<Score>* best, bool& grew) {
    grew = false;
    int m = 0;
    for (int k = 0; k < n; ++k) {
        const Task& t = tasks[k];
        const int most = t.moves ? count_stones(t.moves) : 1;
        if (m + (n - k) >= enough || (t.moves != 0 && t.depth <= 0) ||
            estimated_leaves(t) < least_split || m + most + (n - k - 1) > task_room) {
            spare[m++] = t;
            continue;
        }
        m += expand(t, children, spare + m, best);
        grew = true;
    }
    std::swap(tasks, spare);
    return m;
}

// Splits the tasks level by level until there are enough for the pool, and puts the largest
// first, so that no thread is left with a large one at the end.
int split_tasks(Task*& tasks, Task*& spare, int n, int threads, PackedChildren children,
                std::atomic<Score>* best) {
    const int enough = tasks_per_thread * threads;
    for (bool grew = true; grew && n < enough;)
        n = split_level(tasks, spare, n, enough, children, best, grew);
    double size[task_room];
    int order[task_room];
    for (int k = 0; k < n; ++k) size[k] = estimated_leaves(tasks[k]), order[k] = k;
    std::sort(order, order + n, [&](int a, int b) { return size[a] > size[b]; });
    for (int k = 0; k < n; ++k) spare[k] = tasks[order[k]];
    std::swap(tasks, spare);
    return n;
}

}  // namespace

void level3_values(const Board& board, Colour colour, const MoveList& list, int depth,
                   const SearchVariant& variant, WorkerPool& pool, Score* values,
                   double wake_above) {
    Task buffers[2][task_room];
    Task* tasks = buffers[0];
    Task* spare = buffers[1];
    Decision d;
    d.search = variant.search;
    int n = 0;
    const Packed root = pack(board, colour);
    for (int i = 0; list[i] != list_end; ++i) {
        d.best[i].store(score_lost, std::memory_order_relaxed);
        const Packed after = play_move(root.own, root.opp, list[i]);
        const Mask replies = legal_moves(after.own, after.opp);
        if (replies == 0 && legal_moves(after.opp, after.own) == 0)
            d.best[i].store(packed_finished(after.opp, after.own), std::memory_order_relaxed);
        else
            tasks[n++] = {after.own, after.opp, replies, depth, i};
    }
    double leaves = 0;
    if (pool.threads() > 1) {
        // The estimate is much closer one level down, from the replies' own numbers of moves.
        bool grew = false;
        n = split_level(tasks, spare, n, task_room, variant.children, d.best, grew);
        for (int k = 0; k < n; ++k) leaves += estimated_leaves(tasks[k]);
    }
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
        d.count = split_tasks(tasks, spare, n, pool.threads(), variant.children, d.best);
        d.tasks = tasks;
        d.ready.store(true, std::memory_order_release);
        pool.finish();
    }
    for (int i = 0; list[i] != list_end; ++i) values[i] = d.best[i].load(std::memory_order_relaxed);
}
