// The evaluation terms on a packed position, equal to eval_position and eval_corner for the
// side whose stones are `own`. Inline: the look-ahead scores a position at every leaf.
#pragma once

#include <cstdint>

#include "board/bitboard.hpp"
#include "cpu/evaluation.hpp"

// Processors with AVX2 but no vector population count take the counted terms of four leaves
// at a time from a table of nibbles; the others count in whatever the compiler makes of a loop.
#if defined(__AVX2__) && !defined(__AVX512VPOPCNTDQ__)
#define REVERSI_NIBBLE_COUNTS 1
#include <immintrin.h>
#endif

// The value of every edge, looked up by its own bits and the opponent's (shifted by 8) in one
// load: 64 KB, of which a game reaches few lines. The same for every instruction set, so it
// stands outside their namespaces and the program holds one copy.
namespace edge_detail {

// An edge read from one corner to the other as eight bits, bit 0 at one corner, is worth the
// stones that its two corners shut in: own corners count the opponent's stones in a run from
// the corner closed by an own stone, the opponent's corners count ours. Reading an edge the
// other way round gives the same value, so the order in which its bits are gathered is free.
constexpr int edge_value(unsigned own, unsigned opp) {
    int value = 0;
    for (int corner = 0; corner <= 7; corner += 7) {
        const int step = corner == 0 ? 1 : -1;
        const unsigned bit = 1u << corner;
        if (!((own | opp) & bit)) continue;
        const bool ours = own & bit;
        const unsigned mine = ours ? own : opp, theirs = ours ? opp : own;
        int run = 0, i = corner + step;
        while (i >= 0 && i < 8 && (theirs >> i & 1)) ++run, i += step;
        if (i >= 0 && i < 8 && (mine >> i & 1)) value += ours ? run : -run;
    }
    return value;
}

// Plain arrays in structs, not std::array: its accessors are library code (see count_stones).
struct EdgeTable {
    std::int8_t value[65536];
};

constexpr EdgeTable make_edge_table() {
    EdgeTable table{};
    for (unsigned own = 0; own < 256; ++own)
        for (unsigned opp = 0; opp < 256; ++opp)
            if ((own & opp) == 0)
                table.value[own | opp << 8] = static_cast<std::int8_t>(edge_value(own, opp));
    return table;
}
inline constexpr EdgeTable edge_table = make_edge_table();

}  // namespace edge_detail

inline namespace REVERSI_ISA {
namespace packed_detail {

using edge_detail::edge_table;

// The weight table has five non-zero weights, made here of four parts: -15 is -12 and -3
// together, and the corners are the first part, alone. A square's weight is the sum of the
// parts whose squares hold it, so the weights of a mask take one population count a part.
inline constexpr int part_weight[4] = {30, -12, -3, -1};

constexpr Mask squares_weighing(int weight) {
    Mask m = 0;
    for (int i = 0; i < 64; ++i)
        if (weight_table[i] == weight) m |= Mask{1} << i;
    return m;
}

inline constexpr Mask part_squares[4] = {squares_weighing(30),
                                         squares_weighing(-12) | squares_weighing(-15),
                                         squares_weighing(-3) | squares_weighing(-15),
                                         squares_weighing(-1)};

constexpr bool parts_make_weights() {
    for (int i = 0; i < 64; ++i) {
        int sum = 0;
        for (int k = 0; k < 4; ++k)
            if (part_squares[k] >> i & 1) sum += part_weight[k];
        if (sum != weight_table[i]) return false;
    }
    return true;
}
static_assert(parts_make_weights());
static_assert(part_squares[0] == 0x8100000000000081ull);

inline constexpr Mask column_a = 0x0101010101010101ull;

// Squares a1..a8 of column a gathered into the low byte: the three steps move the bit of row r
// down by 7r, and nothing else lands in that byte. Shifts only, so a loop of them vectorizes.
constexpr Mask column_a_byte(Mask m) {
    m &= column_a;
    m |= m >> 7;
    m |= m >> 14;
    m |= m >> 28;
    return m & 0xff;
}

}  // namespace packed_detail

// The weights of the squares in m, added up.
inline std::int32_t packed_weight(Mask m) {
    using namespace packed_detail;
    std::int32_t sum = 0;
    for (int k = 0; k < 4; ++k) sum += part_weight[k] * count_stones(m & part_squares[k]);
    return sum;
}

// The weights of stones just turned. A turned stone lies between the stone put down and an own
// stone on one line, and a corner is never between two squares of a line, so no turned stone
// is on a corner and the corners' part is left out.
inline std::int32_t turned_weight(Mask turned) {
    using namespace packed_detail;
    std::int32_t sum = 0;
    for (int k = 1; k < 4; ++k) sum += part_weight[k] * count_stones(turned & part_squares[k]);
    return sum;
}

namespace packed_detail {

#ifdef REVERSI_NIBBLE_COUNTS
// The stones in each byte of four masks: the table gives the stones of a nibble.
inline __m256i byte_counts(__m256i masks) {
    const __m256i nibble = _mm256_set1_epi8(0x0f);
    const __m256i stones = _mm256_setr_epi8(0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4,  //
                                            0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4);
    const __m256i low = _mm256_and_si256(masks, nibble);
    const __m256i high = _mm256_and_si256(_mm256_srli_epi16(masks, 4), nibble);
    return _mm256_add_epi8(_mm256_shuffle_epi8(stones, low), _mm256_shuffle_epi8(stones, high));
}

// A row's weights, corners left out, doubled and made positive, fit in a byte.
constexpr bool rows_fit_in_bytes() {
    for (int row = 0; row < 8; ++row) {
        int sum = 0;
        for (int i = 8 * row; i < 8 * row + 8; ++i)
            if (!(part_squares[0] >> i & 1)) sum -= 2 * weight_table[i];
        if (sum > 255) return false;
    }
    return true;
}
static_assert(rows_fit_in_bytes());
static_assert(part_weight[1] == -12 && part_weight[2] == -3 && part_weight[3] == -1);

// The stones of part k in each byte of four masks.
inline __m256i part_counts(__m256i masks, int k) {
    const __m256i part = _mm256_set1_epi64x(static_cast<long long>(part_squares[k]));
    return byte_counts(_mm256_and_si256(masks, part));
}

// Twice the turned stones' weights, made positive, in each byte: 24, 6 and 2 a stone of the
// three parts, by shifts of 16-bit lanes. A byte is one row, and no byte overflows into the
// next: a count is at most 8, and the sum stays under 256 (rows_fit_in_bytes).
inline __m256i doubled_byte_weights(__m256i turned) {
    const __m256i twelves = part_counts(turned, 1), threes = part_counts(turned, 2);
    const __m256i by_24 =
        _mm256_add_epi8(_mm256_slli_epi16(twelves, 4), _mm256_slli_epi16(twelves, 3));
    const __m256i by_6 =
        _mm256_add_epi8(_mm256_slli_epi16(threes, 2), _mm256_slli_epi16(threes, 1));
    const __m256i by_2 = _mm256_slli_epi16(part_counts(turned, 3), 1);
    return _mm256_add_epi8(_mm256_add_epi8(by_24, by_6), by_2);
}
#endif

}  // namespace packed_detail

// The terms of n leaves made of population counts: for leaf i, the weighted squares before the
// move, base[i], brought up to date by the stones turned[i], and the number of replies.
inline void counted_terms(int n, const std::int32_t* base, const Mask* turned, const Mask* replies,
                          std::int32_t* __restrict counted) {
    int i = 0;
#ifdef REVERSI_NIBBLE_COUNTS
    using namespace packed_detail;
    const __m256i zero = _mm256_setzero_si256();
    const __m256i low_halves = _mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6);
    for (; i + 4 <= n; i += 4) {
        const __m256i t = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(turned + i));
        const __m256i r = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(replies + i));
        // Each lane's bytes added up: the replies less twice the turned stones' weights.
        const __m256i sums = _mm256_sub_epi64(_mm256_sad_epu8(byte_counts(r), zero),
                                              _mm256_sad_epu8(doubled_byte_weights(t), zero));
        const __m128i terms = _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(sums, low_halves));
        const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(counted + i), _mm_add_epi32(before, terms));
    }
#endif
    for (; i < n; ++i)
        counted[i] = base[i] + 2 * turned_weight(turned[i]) + count_stones(replies[i]);
}

// The score of a finished game for the side `own`, as win_app gives it.
inline Score packed_finished(Mask own, Mask opp) {
    const int mine = count_stones(own), theirs = count_stones(opp);
    return mine > theirs ? score_won : mine < theirs ? score_lost : score_drawn;
}

inline std::int32_t packed_eval_position(Mask own, Mask opp) {
    return packed_weight(own) - packed_weight(opp);
}

// The table indices of the four edges, 16 bits each in one word: row 1, row 8, column a,
// column h. Taken apart from the loads, a loop over many positions makes them in vectors.
inline Mask edge_indices(Mask own, Mask opp) {
    using namespace packed_detail;
    const Mask rows = (own & 0xff) | (opp & 0xff) << 8 | (own >> 56) << 16 | (opp >> 56) << 24;
    const Mask columns = column_a_byte(own) | column_a_byte(opp) << 8 |
                         column_a_byte(own >> 7) << 16 | column_a_byte(opp >> 7) << 24;
    return rows | columns << 32;
}

inline std::int32_t edges_value(Mask indices) {
    using namespace packed_detail;
    return edge_table.value[indices & 0xffff] + edge_table.value[indices >> 16 & 0xffff] +
           edge_table.value[indices >> 32 & 0xffff] + edge_table.value[indices >> 48];
}

inline std::int32_t packed_eval_corner(Mask own, Mask opp) {
    return edges_value(edge_indices(own, opp));
}

}  // namespace REVERSI_ISA
