// A level-3 decision as independent calls of the packed search, for whoever values them: the
// threads of a pool, or the page's helper workers. Every level of the look-ahead takes the
// maximum of its moves, so a candidate's value is the largest of the values found anywhere in
// its subtree: the calls can be valued in any order, anywhere, and combined by the maximum, and
// the values are those of the search on one thread. Nothing here waits or shares memory.
#pragma once

#include "board/bitboard.hpp"
#include "board/types.hpp"
#include "cpu/search_variants.hpp"

// A call of the packed search that is still to be made, for the candidate it lies below.
struct SearchTask {
    Mask own, opp, moves;
    int depth;
    int candidate;
};

// Enough tasks for each valuer (a thread, a helper) that those finishing early find more work,
// but few enough that handing them out costs nothing next to valuing them; and the most tasks a
// decision is split into.
inline constexpr int tasks_per_valuer = 16;
inline constexpr int task_room = 2048;

inline void raise_score(Score& best, Score value) {
    if (value > best) best = value;
}

// The root of the look-ahead: best[i] becomes the score of the game that candidate list[i]
// ends, or the lowest score with the search below it written to `tasks`. Returns the tasks'
// count.
int root_tasks(const Board& board, Colour colour, const MoveList& list, int depth,
               SearchTask* tasks, Score* best);

// The leaves below a task if each level had as many moves as its side has now, the side to move
// and the other by turns. On the benchmark's positions the true count's spread about it is some
// 1.3 times either way (one standard deviation), where the mover's moves alone, taken for both
// sides, gave 1.7.
double estimated_leaves(const SearchTask& t);

// Replaces each task by its children, once, while the tasks are fewer than `enough`; a task
// stays whole once the others make enough, when it is small, when its children do not fit, or
// when it is a last level (depth 0 or less), which scores its moves at once. Returns the new
// count, with `tasks` pointing at them and `spare` at the other buffer (each of task_room); false
// in `grew` when no task was split. The games that end on the moves split raise their
// candidates' best.
int split_level(SearchTask*& tasks, SearchTask*& spare, int n, int enough, PackedChildren children,
                Score* best, bool& grew);

// Splits the tasks level by level until there are tasks_per_valuer for each of `valuers`, and
// puts the largest first, so that no valuer is left with a large one at the end.
int split_tasks(SearchTask*& tasks, SearchTask*& spare, int n, int valuers, PackedChildren children,
                Score* best);
