#include "search_tasks.hpp"

#include <algorithm>
#include <utility>

#include "cpu/packed_evaluation.hpp"

namespace {

// A task of fewer leaves than this (some ten microseconds) is not worth splitting.
constexpr double least_split = 1000;

// Appends to out the calls that the packed search makes for t, and raises the candidate's best
// by the scores of the games that end on its moves: the same values, one level further down.
// Returns how many tasks it appended, at most one per move, or one for a pass.
int expand(const SearchTask& t, PackedChildren children, SearchTask* out, Score* best) {
    if (t.moves == 0) {
        out[0] = {t.opp, t.own, legal_moves(t.opp, t.own), t.depth - 1, t.candidate};
        return 1;
    }
    Packed next[board_cells];
    Mask next_moves[board_cells];
    Score ended = score_lost;
    const int n = children(t.own, t.opp, t.moves, next, next_moves, ended);
    raise_score(best[t.candidate], ended);
    for (int i = 0; i < n; ++i)
        out[i] = {next[i].own, next[i].opp, next_moves[i], t.depth - 1, t.candidate};
    return n;
}

}  // namespace

int root_tasks(const Board& board, Colour colour, const MoveList& list, int depth,
               SearchTask* tasks, Score* best) {
    int n = 0;
    const Packed root = pack(board, colour);
    for (int i = 0; list[i] != list_end; ++i) {
        best[i] = score_lost;
        const Packed after = play_move(root.own, root.opp, list[i]);
        const Mask replies = legal_moves(after.own, after.opp);
        if (replies == 0 && legal_moves(after.opp, after.own) == 0)
            best[i] = packed_finished(after.opp, after.own);
        else
            tasks[n++] = {after.own, after.opp, replies, depth, i};
    }
    return n;
}

double estimated_leaves(const SearchTask& t) {
    const Mask replies = legal_moves(t.opp, t.own);
    const double opp = replies ? count_stones(replies) : 1;
    // A side that passes now is counted as having the other's moves later.
    const double own = t.moves ? count_stones(t.moves) : opp;
    double leaves = t.moves ? own : 1;
    for (int level = 1; level <= t.depth; ++level) leaves *= level % 2 ? opp : own;
    return leaves;
}

int split_level(SearchTask*& tasks, SearchTask*& spare, int n, int enough, PackedChildren children,
                Score* best, bool& grew) {
    grew = false;
    int m = 0;
    for (int k = 0; k < n; ++k) {
        const SearchTask& t = tasks[k];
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

int split_tasks(SearchTask*& tasks, SearchTask*& spare, int n, int valuers, PackedChildren children,
                Score* best) {
    const int enough = tasks_per_valuer * valuers;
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
