// The packed search is the same source compiled for several instruction sets; the program picks
// the fastest one the running processor supports, once, as it starts. Every other part of the
// program is compiled for the baseline of its processor, so the binary runs anywhere.
#pragma once

#include "board/bitboard.hpp"
#include "board/types.hpp"

// packed_search (cpu/packed_search.hpp) as one variant compiles it.
using PackedSearch = Score (*)(Mask own, Mask opp, Mask moves, int depth);
using PackedChildren = int (*)(Mask own, Mask opp, Mask moves, Packed* next, Mask* next_moves,
                               Score& ended);

struct SearchVariant {
    const char* name;  // "x86-64-v4-vpopcntdq", "x86-64-v4", "x86-64-v3" or "baseline"
    bool (*runs_here)();
    PackedSearch search;
    PackedChildren children;
};

// Every variant compiled into this program, fastest first; the baseline is the last.
extern const SearchVariant search_variants[];
extern const int search_variant_count;

// The fastest variant this processor runs.
const SearchVariant& chosen_variant();

// A Searcher (cpu/lookahead.hpp) on one thread: packs the board and searches it with the chosen
// variant.
Score packed_read_ahead(const Board& board, Colour colour, const MoveList& list, int depth);
