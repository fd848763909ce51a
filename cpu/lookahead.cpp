#include "lookahead.hpp"

#include <cstdio>

#include "board/judge.hpp"
#include "board/rules.hpp"
#include "cpu/evaluation.hpp"
#include "cpu/packed_search.hpp"
#include "cpu/random.hpp"

// The packed search gives read_ahead's values in a fraction of its time.
int cpu_level3(const Board& board, Colour colour, const MoveList& list, int depth) {
    return choose_level3(board, colour, list, depth, packed_read_ahead);
}

int choose_level3(const Board& board, Colour colour, const MoveList& list, int depth,
                  Searcher search) {
    const Colour opponent = revturn(colour);
    Score best = score_lost;
    int ties[list_capacity];  // positions in list
    int tie_count = 0;
    ties[0] = 0;
    for (int i = 0; list[i] != list_end; ++i) {
        Board work;
        copy_board(work, board);
        put_stone(work, list[i], colour);
        const char result = judge(work);
        Score value;
        if (result) {
            value = win_app(result, colour);
        } else {
            MoveList replies;
            get_put_list(work, opponent, replies);
            value = search(work, opponent, replies, depth);
        }
        std::printf("%d ", value);
        if (value > best) {
            best = value;
            ties[0] = i;
            tie_count = 0;
        } else if (value == best) {
            ties[++tie_count] = i;
        }
    }
    if (tie_count > 0) {
        std::printf("sp=%d", tie_count);
        ties[0] = ties[random_draw(tie_count + 1)];
    }
    return list[ties[0]];
}

// A pass takes a level and a unit of depth like a move, so the evaluation always follows a move.
Score read_ahead(const Board& board, Colour colour, const MoveList& list, int depth) {
    const Colour opponent = revturn(colour);
    Score best = score_lost;
    if (list[0] == list_end) {
        Board work;
        copy_board(work, board);
        MoveList replies;
        get_put_list(work, opponent, replies);
        return read_ahead(work, opponent, replies, depth - 1);
    }
    for (int i = 0; list[i] != list_end; ++i) {
        Board work;
        copy_board(work, board);
        put_stone(work, list[i], colour);
        const char result = judge(work);
        Score value;
        if (result != 0) {
            value = win_app(result, colour);
        } else {
            MoveList replies;
            get_put_list(work, opponent, replies);
            value = depth > 0 ? read_ahead(work, opponent, replies, depth - 1)
                              : evaluate(work, opponent, replies);
        }
        if (value > best) best = value;
    }
    return best;
}
