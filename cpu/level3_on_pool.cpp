#include "board/system.hpp"
#include "cpu/lookahead.hpp"
#include "cpu/parallel_search.hpp"

// The packed search gives read_ahead's values in a fraction of its time, on every core the
// process may use; the pool is started by the first decision and serves every later one.
void level3_candidate_values(const Board& board, Colour colour, const MoveList& list, int depth,
                             Score* values) {
    static WorkerPool pool(usable_cores());
    level3_values(board, colour, list, depth, chosen_variant(), pool, values);
}
