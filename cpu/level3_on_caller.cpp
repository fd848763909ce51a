#include "cpu/lookahead.hpp"
#include "cpu/search_variants.hpp"

// A build without threads values the candidates one after the other with the packed search.
void level3_candidate_values(const Board& board, Colour colour, const MoveList& list, int depth,
                             Score* values) {
    candidate_values(board, colour, list, depth, packed_read_ahead, values);
}
