// Positions for checking a fast search against the plain one: those of seeded random games.
#pragma once

#include <random>
#include <vector>

#include "board/judge.hpp"
#include "board/move_list.hpp"
#include "board/rules.hpp"
#include "board/types.hpp"

struct Position {
    Board board;
    Colour to_move;
};

// Every position of seeded random games, the stuck and finished ones included, and as many
// boards of random cells, which hold edge patterns that games rarely reach.
inline std::vector<Position> sample_positions(unsigned seed, int games) {
    std::mt19937 random(seed);
    std::vector<Position> out;
    for (int g = 0; g < games; ++g) {
        Position p;
        init_board(p.board);
        p.to_move = black;
        for (;;) {
            out.push_back(p);
            if (judge(p.board)) break;
            MoveList list;
            get_put_list(p.board, p.to_move, list);
            if (const int n = count_list(list)) put_stone(p.board, list[random() % n], p.to_move);
            p.to_move = revturn(p.to_move);
        }
        Position r;
        const unsigned fill = random() % 100;
        for (char& cell : r.board)
            cell = random() % 100 < fill ? (random() % 2 ? black : white) : empty;
        r.to_move = random() % 2 ? black : white;
        out.push_back(r);
    }
    return out;
}
