#include "parallel_search.hpp"

#include <atomic>
#include <utility>

#include "board/bitboard.hpp"
#include "cpu/packed_evaluation.hpp"

namespace {

// A hint to the processor that this thread waits on memory that another core will write.
inline void relax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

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

void value_tasks(void* context) {
    Decision& d = *static_cast<Decision*>(context);
    while (!d.ready.load(std::memory_order_acquire)) relax();  // the caller is making them
    for (int i; (i = d.next.fetch_add(1, std::memory_order_relaxed)) < d.count;) {
        const Task& t = d.tasks[i];
        std::atomic<Score>& best = d.best[t.candidate];
        if (best.load(std::memory_order_relaxed) == score_won) continue;  // nothing can raise it
        raise(best, d.search(t.own, t.opp, t.moves, t.depth));
    }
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
// costs nothing next to valuing them.
constexpr int tasks_per_thread = 16;
constexpr int task_room = 2048;

// The leaves below a task if each level had as many moves as its first: within a factor of two
// of the true count on the positions of the benchmark.
double estimated_leaves(const Task& t) {
    const double moves = t.moves ? count_stones(t.moves) : 1;
    double leaves = moves;
    for (int level = 0; level < t.depth; ++level) leaves *= moves;
    return leaves;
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
    for (int k = 0; k < n; ++k) leaves += estimated_leaves(tasks[k]);
    const bool shared = pool.threads() > 1 && leaves >= wake_above;
    if (shared) pool.start(value_tasks, &d);
    // Level by level, each task is replaced by its children while there is room; a task that
    // does not fit stays whole, and so does a last level (depth 0 or less), which scores its
    // moves at once.
    for (bool grew = shared; grew && n < tasks_per_thread * pool.threads();) {
        grew = false;
        int m = 0;
        for (int k = 0; k < n; ++k) {
            const Task& t = tasks[k];
            const int most = t.moves ? count_stones(t.moves) : 1;
            if ((t.moves != 0 && t.depth <= 0) || m + most + (n - k - 1) > task_room) {
                spare[m++] = t;
                continue;
            }
            m += expand(t, variant.children, spare + m, d.best);
            grew = true;
        }
        std::swap(tasks, spare);
        n = m;
    }
    d.tasks = tasks;
    d.count = n;
    d.ready.store(true, std::memory_order_release);
    if (shared)
        pool.finish();
    else
        value_tasks(&d);
    for (int i = 0; list[i] != list_end; ++i) values[i] = d.best[i].load(std::memory_order_relaxed);
}
