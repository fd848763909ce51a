/*
 * Gathers the searches compiled for the different instruction sets into one table, fastest first,
 * and picks the first whose processor check passes while the program's globals are being set up.
 * From then on the chosen row is only read, through chosen_variant or packed_read_ahead, so
 * threads share it without a lock. Initialisers of globals in other files must not rely on it,
 * since they may run before the choice is made.
 */
#include "search_variants.hpp"

#include <iterator>

#include "cpu/packed_search.hpp"  // the baseline's, the namespace of this file

// Each other variant's search lives in the namespace its compilation was given (board/isa.hpp).
#define DECLARE_VARIANT(isa)                                                            \
    namespace isa {                                                                     \
    Score packed_search(Mask own, Mask opp, Mask moves, int depth);                     \
    int packed_children(Mask own, Mask opp, Mask moves, Packed* next, Mask* next_moves, \
                        Score& ended);                                                  \
    }
#ifdef REVERSI_VARIANT_X86_64_V4_VPOPCNTDQ
DECLARE_VARIANT(x86_64_v4_vpopcntdq)
#endif
#ifdef REVERSI_VARIANT_X86_64_V4
DECLARE_VARIANT(x86_64_v4)
#endif
#ifdef REVERSI_VARIANT_X86_64_V3
DECLARE_VARIANT(x86_64_v3)
#endif

namespace {

// The features each variant is compiled with (cpu/CMakeLists.txt), and nothing else, are asked
// of the processor; the compiler's check includes the operating system's support for the wide
// registers.
#if defined(REVERSI_VARIANT_X86_64_V3) || defined(REVERSI_VARIANT_X86_64_V4) || \
    defined(REVERSI_VARIANT_X86_64_V4_VPOPCNTDQ)
[[maybe_unused]] bool has_v3() {
    __builtin_cpu_init();  // this may run before the library's own constructor
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("avx") &&
           __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2") &&
           __builtin_cpu_supports("fma") && __builtin_cpu_supports("popcnt");
}
#endif

#if defined(REVERSI_VARIANT_X86_64_V4) || defined(REVERSI_VARIANT_X86_64_V4_VPOPCNTDQ)
// has_v3 must stay first: it calls __builtin_cpu_init, and && runs it before the questions asked
// here.
[[maybe_unused]] bool has_v4() {
    return has_v3() && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl") &&
           __builtin_cpu_supports("avx512cd");
}
#endif

#ifdef REVERSI_VARIANT_X86_64_V4_VPOPCNTDQ
bool has_v4_vpopcntdq() {
    return has_v4() && __builtin_cpu_supports("avx512vpopcntdq");
}
#endif

bool always() {
    return true;
}

}  // namespace

// The order decides the choice: a processor that passes has_v4 also passes has_v3, so a faster row
// placed lower would never be picked. The baseline stands outside any #ifdef, so the table is
// never empty.
const SearchVariant search_variants[] = {
#ifdef REVERSI_VARIANT_X86_64_V4_VPOPCNTDQ
    {"x86-64-v4-vpopcntdq", has_v4_vpopcntdq, x86_64_v4_vpopcntdq::packed_search,
     x86_64_v4_vpopcntdq::packed_children},
#endif
#ifdef REVERSI_VARIANT_X86_64_V4
    {"x86-64-v4", has_v4, x86_64_v4::packed_search, x86_64_v4::packed_children},
#endif
#ifdef REVERSI_VARIANT_X86_64_V3
    {"x86-64-v3", has_v3, x86_64_v3::packed_search, x86_64_v3::packed_children},
#endif
    {"baseline", always, baseline::packed_search, baseline::packed_children},
};
const int search_variant_count = static_cast<int>(std::size(search_variants));

namespace {

const SearchVariant* choose() {
    for (const SearchVariant& v : search_variants)
        if (v.runs_here()) return &v;
    // The baseline's check returns true, so the loop has already returned by then; this only gives
    // every path a value.
    return &search_variants[search_variant_count - 1];
}

const SearchVariant* const chosen = choose();

}  // namespace

const SearchVariant& chosen_variant() {
    return *chosen;
}

// The list goes unused, its parameter kept for the Searcher signature: the moves are worked out
// again as a mask from the packed stones, the form the search takes.
Score packed_read_ahead(const Board& board, Colour colour, const MoveList&, int depth) {
    const Packed p = pack(board, colour);
    return chosen->search(p.own, p.opp, legal_moves(p.own, p.opp), depth);
}
