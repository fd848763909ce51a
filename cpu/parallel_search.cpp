#include "parallel_search.hpp"

#include <atomic>
#include <utility>

#include "board/bitboard.hpp"
#include "cpu/packed_evaluation.hpp"
#include "cpu/search_variants.hpp"

namespace {

// A call of the packed search that is still to be made, for the candidate it lies below.
struct Task {
    Mask own, opp, moves;
    int depth;
    int candidate;
};

// The tasks of one decision, handed out in order to whichever thread asks next.
struct Decision {
    Score (*search)(Mask own, Mask opp, Mask moves, int depth);
    const Task* tasks;
    int count;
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
    for (int i; (i = d.next.fetch_add(1, std::memory_order_relaxed)) < d.count;) {
        const Task& t = d.tasks[i];
        std::atomic<Score>& best = d.best[t.candidate];
        if (best.load(std::memory_order_relaxed) == score_won) continue;  // nothing can raise it
        raise(best, d.search(t.own, t.opp, t.moves, t.depth));
    }
}

// Puts in out the calls that the packed search makes for t, and the scores of the games that
// end on its moves into the candidate's best: the same values, one level further down. A last
// level (depth 0 or less) scores its moves at once and stays a task. False when out is full.
bool expand(const Task& t, Task* out, int& n, int room, std::atomic<Score>* best, bool& grew) {
    if (t.moves != 0 && t.depth <= 0) {
        if (n == room) return false;
        out[n++] = t;
        return true;
    }
    grew = true;
    if (t.moves == 0) {  // a pass
        if (n == room) return false;
        out[n++] = {t.opp, t.own, legal_moves(t.opp, t.own), t.depth - 1, t.candidate};
        return true;
    }
    for (Mask moves = t.moves; moves; moves &= moves - 1) {
        const Packed after = play_move(t.own, t.opp, first_square(moves));
        const Mask replies = legal_moves(after.own, after.opp);
        if (replies == 0 && legal_moves(after.opp, after.own) == 0) {
            raise(best[t.candidate], packed_finished(after.opp, after.own));
            continue;
        }
        if (n == room) return false;
        out[n++] = {after.own, after.opp, replies, t.depth - 1, t.candidate};
    }
    return true;
}

// Enough tasks that threads finishing early find more work, but few enough that handing them out
// costs nothing next to valuing them.
constexpr int tasks_per_thread = 16;
constexpr int task_room = 2048;

}  // namespace

void level3_values(const Board& board, Colour colour, const MoveList& list, int depth,
                   WorkerPool& pool, Score* values) {
    Task buffers[2][task_room];
    Task* tasks = buffers[0];
    Task* spare = buffers[1];
    Decision d;
    d.search = chosen_variant().search;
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
    // Level by level, each task is replaced by its children while that fits in the room.
    while (pool.threads() > 1 && n < tasks_per_thread * pool.threads()) {
        int m = 0;
        bool fits = true, grew = false;
        for (int k = 0; k < n && fits; ++k)
            fits = expand(tasks[k], spare, m, task_room, d.best, grew);
        if (!fits || !grew) break;
        std::swap(tasks, spare);
        n = m;
    }
    d.tasks = tasks;
    d.count = n;
    pool.run(value_tasks, &d);
    for (int i = 0; list[i] != list_end; ++i) values[i] = d.best[i].load(std::memory_order_relaxed);
}
