// The rules on a packed position: one 64-bit mask of stones for each side, bit i for square i
// (a1 = bit 0, h1 = bit 7, a8 = bit 56). They give the answers of the board-array rules many
// times faster, for the look-ahead.
#pragma once

#include <bit>
#include <cstdint>

#include "board/types.hpp"

#if defined(__AVX2__)
#include <immintrin.h>
#endif

using Mask = std::uint64_t;

// The side to move and its opponent.
struct Packed {
    Mask own;
    Mask opp;
};

Packed pack(const Board& board, Colour to_move);
void unpack(const Packed& position, Colour to_move, Board& board);

inline int count_stones(Mask m) {
    return std::popcount(m);
}

namespace packed_detail {

inline constexpr Mask all_squares = ~Mask{0};
inline constexpr Mask not_column_a = 0xfefefefefefefefeull;
inline constexpr Mask not_column_h = 0x7f7f7f7f7f7f7f7full;
inline constexpr Mask inner_columns = not_column_a & not_column_h;

// The eight directions as shifts of a mask, towards higher squares and towards lower ones:
//   towards higher:  E +1   S +8   SE +9   SW +7
//   towards lower:   W -1   N -8   NW -9   NE -7
// A run of opponent stones may only cover the inner columns when the direction moves sideways,
// and a step east must not land on column a (nor a step west on column h): either would have
// wrapped round from the other edge of the board.
inline constexpr int shift_size[4] = {1, 8, 9, 7};
inline constexpr Mask run_squares[4] = {inner_columns, all_squares, inner_columns, inner_columns};
inline constexpr Mask land_higher[4] = {not_column_a, all_squares, not_column_a, not_column_h};
inline constexpr Mask land_lower[4] = {not_column_h, all_squares, not_column_h, not_column_a};

#if defined(__AVX2__)

// Four directions side by side, one per 64-bit lane.
inline __m256i lanes(const Mask (&m)[4]) {
    return _mm256_set_epi64x(static_cast<long long>(m[3]), static_cast<long long>(m[2]),
                             static_cast<long long>(m[1]), static_cast<long long>(m[0]));
}
inline __m256i broadcast(Mask m) {
    return _mm256_set1_epi64x(static_cast<long long>(m));
}
inline __m256i shifts() {
    return _mm256_set_epi64x(7, 9, 8, 1);
}
inline __m256i up(__m256i m, __m256i s) {
    return _mm256_sllv_epi64(m, s);
}
inline __m256i down(__m256i m, __m256i s) {
    return _mm256_srlv_epi64(m, s);
}

inline Mask or_lanes(__m256i v) {
    __m128i x = _mm_or_si128(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1));
    x = _mm_or_si128(x, _mm_unpackhi_epi64(x, x));
    return static_cast<Mask>(_mm_cvtsi128_si64(x));
}

// Extends `from` through the squares of `through`, up to seven steps, in three doublings.
template <__m256i (*step)(__m256i, __m256i)>
inline __m256i fill(__m256i from, __m256i through, __m256i s) {
    const __m256i s2 = _mm256_add_epi64(s, s), s4 = _mm256_add_epi64(s2, s2);
    from = _mm256_or_si256(from, _mm256_and_si256(through, step(from, s)));
    through = _mm256_and_si256(through, step(through, s));
    from = _mm256_or_si256(from, _mm256_and_si256(through, step(from, s2)));
    through = _mm256_and_si256(through, step(through, s2));
    return _mm256_or_si256(from, _mm256_and_si256(through, step(from, s4)));
}

#else

template <bool higher>
constexpr Mask step(Mask m, int s) {
    return higher ? m << s : m >> s;
}

template <bool higher>
constexpr Mask fill(Mask from, Mask through, int s) {
    from |= through & step<higher>(from, s);
    through &= step<higher>(through, s);
    from |= through & step<higher>(from, 2 * s);
    through &= step<higher>(through, 2 * s);
    return from | (through & step<higher>(from, 4 * s));
}

#endif

}  // namespace packed_detail

// Squares where `own` may put a stone: the empty square just past a run of opponent stones
// that starts next to an own stone.
inline Mask legal_moves(Mask own, Mask opp) {
    using namespace packed_detail;
    const Mask empty_squares = ~(own | opp);
#if defined(__AVX2__)
    const __m256i s = shifts(), own4 = broadcast(own);
    const __m256i through = _mm256_and_si256(broadcast(opp), lanes(run_squares));
    const __m256i higher = up(_mm256_andnot_si256(own4, fill<up>(own4, through, s)), s);
    const __m256i lower = down(_mm256_andnot_si256(own4, fill<down>(own4, through, s)), s);
    return or_lanes(_mm256_or_si256(higher, lower)) & empty_squares;
#else
    Mask moves = 0;
    for (int d = 0; d < 4; ++d) {
        const int s = shift_size[d];
        const Mask through = opp & run_squares[d];
        moves |= step<true>(fill<true>(own, through, s) & ~own, s);
        moves |= step<false>(fill<false>(own, through, s) & ~own, s);
    }
    return moves & empty_squares;
#endif
}

// Opponent stones turned by an own stone on the empty square pos: in each direction the run of
// opponent stones from pos, when the square past its end holds an own stone.
inline Mask flipped_stones(Mask own, Mask opp, int pos) {
    using namespace packed_detail;
    const Mask stone = Mask{1} << pos;
#if defined(__AVX2__)
    const __m256i s = shifts(), zero = _mm256_setzero_si256();
    const __m256i stone4 = broadcast(stone), own4 = broadcast(own);
    const __m256i through = _mm256_and_si256(broadcast(opp), lanes(run_squares));
    const __m256i run_up = fill<up>(stone4, through, s);
    const __m256i run_down = fill<down>(stone4, through, s);
    const __m256i open_up = _mm256_cmpeq_epi64(
        _mm256_and_si256(up(run_up, s), _mm256_and_si256(own4, lanes(land_higher))), zero);
    const __m256i open_down = _mm256_cmpeq_epi64(
        _mm256_and_si256(down(run_down, s), _mm256_and_si256(own4, lanes(land_lower))), zero);
    return or_lanes(_mm256_or_si256(_mm256_andnot_si256(open_up, run_up),
                                    _mm256_andnot_si256(open_down, run_down))) &
           ~stone;
#else
    Mask turned = 0;
    for (int d = 0; d < 4; ++d) {
        const int s = shift_size[d];
        const Mask through = opp & run_squares[d];
        const Mask run_up = fill<true>(stone, through, s);
        if (step<true>(run_up, s) & own & land_higher[d]) turned |= run_up;
        const Mask run_down = fill<false>(stone, through, s);
        if (step<false>(run_down, s) & own & land_lower[d]) turned |= run_down;
    }
    return turned & ~stone;
#endif
}

// The position after `own` puts a stone on the empty square pos, with the opponent to move.
inline Packed play_move(Mask own, Mask opp, int pos) {
    const Mask turned = flipped_stones(own, opp, pos);
    return {opp & ~turned, own | turned | Mask{1} << pos};
}
