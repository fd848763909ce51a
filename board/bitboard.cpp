#include "bitboard.hpp"

#include <array>

namespace {

// Columns a and h, which a step east or west must not wrap across.
constexpr Mask column_a = 0x0101010101010101ull;
constexpr Mask column_h = 0x8080808080808080ull;
constexpr Mask inner_columns = ~(column_a | column_h);

// Squares strictly beyond pos in each direction, in the order of dir_x and dir_y.
constexpr std::array<std::array<Mask, 64>, 8> make_rays() {
    constexpr int dx[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
    constexpr int dy[8] = {0, 1, 1, 1, 0, -1, -1, -1};
    std::array<std::array<Mask, 64>, 8> rays{};
    for (int d = 0; d < 8; ++d) {
        for (int pos = 0; pos < 64; ++pos) {
            Mask m = 0;
            for (int x = pos % 8 + dx[d], y = pos / 8 + dy[d]; x >= 0 && x < 8 && y >= 0 && y < 8;
                 x += dx[d], y += dy[d])
                m |= Mask{1} << (y * 8 + x);
            rays[d][pos] = m;
        }
    }
    return rays;
}
constexpr auto rays = make_rays();

// Every stone in a direction's run is one shift further along, so six rounds cover the longest
// run; the opponent mask loses the outer columns for the directions that move sideways, which
// stops a run from wrapping onto the next row.
template <int shift>
Mask moves_along(Mask own, Mask opp, Mask empty) {
    auto step = [](Mask m) { return shift > 0 ? m << shift : m >> -shift; };
    Mask run = step(own) & opp;
    run |= step(run) & opp;
    run |= step(run) & opp;
    run |= step(run) & opp;
    run |= step(run) & opp;
    run |= step(run) & opp;
    return step(run) & empty;
}

}  // namespace

Packed pack(const Board& board, Colour to_move) {
    Packed p{0, 0};
    for (int i = 0; i < board_cells; ++i) {
        if (board[i] == empty) continue;
        (board[i] == to_move ? p.own : p.opp) |= Mask{1} << i;
    }
    return p;
}

void unpack(const Packed& position, Colour to_move, Board& board) {
    const Colour other = to_move == black ? white : black;
    for (int i = 0; i < board_cells; ++i) {
        const Mask bit = Mask{1} << i;
        board[i] = position.own & bit ? to_move : position.opp & bit ? other : empty;
    }
}

Mask legal_moves(Mask own, Mask opp) {
    const Mask empty_squares = ~(own | opp);
    const Mask side = opp & inner_columns;
    return moves_along<1>(own, side, empty_squares) | moves_along<-1>(own, side, empty_squares) |
           moves_along<8>(own, opp, empty_squares) | moves_along<-8>(own, opp, empty_squares) |
           moves_along<9>(own, side, empty_squares) | moves_along<-9>(own, side, empty_squares) |
           moves_along<7>(own, side, empty_squares) | moves_along<-7>(own, side, empty_squares);
}

// Along each ray the first square that is not the opponent's ends the run: when it is our own
// stone, every square before it turns. Rays towards higher bits find it as their lowest set bit,
// rays towards lower bits as their highest.
Mask flipped_stones(Mask own, Mask opp, int pos) {
    Mask turned = 0;
    for (const int d : {2, 3, 4, 1}) {  // S, SE, E, SW: towards higher squares
        const Mask ray = rays[d][pos];
        const Mask stop = ray & ~opp;
        const Mask first = stop & (0 - stop);
        if (first & own) turned |= (first - 1) & ray;
    }
    for (const int d : {0, 5, 6, 7}) {  // W, NE, N, NW: towards lower squares
        const Mask ray = rays[d][pos];
        const Mask stop = ray & ~opp;
        if (stop == 0) continue;
        const Mask first = Mask{1} << (63 - std::countl_zero(stop));
        if (first & own) turned |= ray & ~((first << 1) - 1);
    }
    return turned;
}
