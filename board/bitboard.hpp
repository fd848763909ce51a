// The rules on a packed position: one 64-bit mask of stones for each side, bit i for square i
// (a1 = bit 0, h1 = bit 7, a8 = bit 56). They give the answers of the board-array rules many
// times faster, for the look-ahead.
#pragma once

#include <array>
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
// A run of opponent stones may only cover the inner columns when the direction moves sideways:
// a run that reached column a or h could wrap round onto the next row.
inline constexpr int shift_size[4] = {1, 8, 9, 7};
inline constexpr Mask run_squares[4] = {inner_columns, all_squares, inner_columns, inner_columns};

inline constexpr Mask column_a = 0x0101010101010101ull;

// For a stone on place p of an eight-square line (a row, column or diagonal read as one byte),
// and the opponent's stones on the six inner places, the places that would close a run: the
// first place past an unbroken run of one or more opponent stones, on either side. Only inner
// places can be turned, so the two end places of the opponent do not matter.
constexpr std::array<std::array<std::uint8_t, 64>, 8> make_closers() {
    std::array<std::array<std::uint8_t, 64>, 8> table{};
    for (int p = 0; p < 8; ++p) {
        for (unsigned inner = 0; inner < 64; ++inner) {
            const unsigned opp = inner << 1;
            unsigned closers = 0;
            int q = p + 1;
            while (q < 8 && (opp >> q & 1)) ++q;
            if (q < 8 && q > p + 1) closers |= 1u << q;
            q = p - 1;
            while (q >= 0 && (opp >> q & 1)) --q;
            if (q >= 0 && q < p - 1) closers |= 1u << q;
            table[p][inner] = static_cast<std::uint8_t>(closers);
        }
    }
    return table;
}

// The places strictly between p and each of the given closing places.
constexpr std::array<std::array<std::uint8_t, 256>, 8> make_between() {
    std::array<std::array<std::uint8_t, 256>, 8> table{};
    for (int p = 0; p < 8; ++p) {
        for (unsigned closers = 0; closers < 256; ++closers) {
            unsigned places = 0;
            for (int q = 0; q < 8; ++q)
                if (closers >> q & 1)
                    for (int r = (q < p ? q : p) + 1; r < (q < p ? p : q); ++r) places |= 1u << r;
            table[p][closers] = static_cast<std::uint8_t>(places);
        }
    }
    return table;
}

inline constexpr auto closers = make_closers();
inline constexpr auto between = make_between();

// The stones a stone on place p turns on one line: those before the closers that are its own.
inline unsigned line_flips(unsigned own, unsigned opp, int p) {
    return between[p][closers[p][(opp >> 1) & 63] & own];
}

// The squares of the diagonal (down to the right) and of the anti-diagonal through each square.
constexpr std::array<Mask, 64> make_diagonals(bool anti) {
    std::array<Mask, 64> table{};
    for (int pos = 0; pos < 64; ++pos) {
        for (int i = 0; i < 64; ++i) {
            const bool on =
                anti ? i % 8 + i / 8 == pos % 8 + pos / 8 : i % 8 - i / 8 == pos % 8 - pos / 8;
            if (on) table[pos] |= Mask{1} << i;
        }
    }
    return table;
}

inline constexpr auto diagonals = make_diagonals(false);
inline constexpr auto anti_diagonals = make_diagonals(true);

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

// One direction for four positions, one per lane: the squares just past a run of opponent
// stones that starts next to an own stone, by the same three doublings.
template <int s>
inline __m256i shift_by(__m256i m) {
    if constexpr (s > 0)
        return _mm256_slli_epi64(m, s);
    else
        return _mm256_srli_epi64(m, -s);
}

template <int s>
inline __m256i along(__m256i own, __m256i through) {
    __m256i from = _mm256_or_si256(own, _mm256_and_si256(through, shift_by<s>(own)));
    through = _mm256_and_si256(through, shift_by<s>(through));
    from = _mm256_or_si256(from, _mm256_and_si256(through, shift_by<2 * s>(from)));
    through = _mm256_and_si256(through, shift_by<2 * s>(through));
    from = _mm256_or_si256(from, _mm256_and_si256(through, shift_by<4 * s>(from)));
    return shift_by<s>(_mm256_andnot_si256(own, from));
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

// legal_moves for four positions at once: own[i] and opp[i] give moves[i], for i = 0..3.
inline void legal_moves_x4(const Mask* own, const Mask* opp, Mask* moves) {
#if defined(__AVX2__)
    using namespace packed_detail;
    const __m256i o = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(own));
    const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(opp));
    const __m256i side = _mm256_and_si256(p, broadcast(inner_columns));
    const __m256i all =
        _mm256_or_si256(_mm256_or_si256(_mm256_or_si256(along<1>(o, side), along<-1>(o, side)),
                                        _mm256_or_si256(along<8>(o, p), along<-8>(o, p))),
                        _mm256_or_si256(_mm256_or_si256(along<9>(o, side), along<-9>(o, side)),
                                        _mm256_or_si256(along<7>(o, side), along<-7>(o, side))));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(moves),
                        _mm256_andnot_si256(_mm256_or_si256(o, p), all));
#else
    for (int i = 0; i < 4; ++i) moves[i] = legal_moves(own[i], opp[i]);
#endif
}

// Opponent stones turned by an own stone on the empty square pos. Each of the four lines
// through pos (row, column and the two diagonals) is gathered into one byte, read off two small
// tables and spread back: a multiplication gathers a column or diagonal, since each of its
// squares lands on its own bit of the top byte and nothing carries, and spreads it back alike.
inline Mask flipped_stones(Mask own, Mask opp, int pos) {
    using namespace packed_detail;
    const int x = pos & 7, y = pos >> 3;
    const auto row_byte = [y](Mask m) { return static_cast<unsigned>(m >> (8 * y)) & 0xff; };
    const auto column_byte = [x](Mask m) {
        return static_cast<unsigned>((((m >> x) & column_a) * 0x0102040810204080ull) >> 56);
    };
    const auto line_byte = [](Mask m, Mask line) {
        return static_cast<unsigned>(((m & line) * column_a) >> 56);
    };
    const Mask diagonal = diagonals[pos], anti_diagonal = anti_diagonals[pos];
    const Mask row = Mask{line_flips(row_byte(own), row_byte(opp), x)} << (8 * y);
    const Mask column =
        ((Mask{line_flips(column_byte(own), column_byte(opp), y)} * 0x0002040810204081ull) &
         column_a)
        << x;
    const Mask down =
        (Mask{line_flips(line_byte(own, diagonal), line_byte(opp, diagonal), x)} * column_a) &
        diagonal;
    const Mask up =
        (Mask{line_flips(line_byte(own, anti_diagonal), line_byte(opp, anti_diagonal), x)} *
         column_a) &
        anti_diagonal;
    return row | column | down | up;
}

// The position after `own` puts a stone on the empty square pos, with the opponent to move.
inline Packed play_move(Mask own, Mask opp, int pos) {
    const Mask turned = flipped_stones(own, opp, pos);
    return {opp & ~turned, own | turned | Mask{1} << pos};
}
