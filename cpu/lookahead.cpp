/*
 * Picks the level-3 move by valuing each candidate square, then drawing among the equal best. The
 * root has its values filled in by level3_candidate_values and passes them to choose_level3,
 * paired with the squares by index. candidate_values and read_ahead share one pattern: copy the
 * board, play the move, let judge end the game, and otherwise search the opponent's replies.
 */
#include "lookahead.hpp"

#include <cstdio>

#include "board/judge.hpp"
#include "board/rules.hpp"
#include "cpu/evaluation.hpp"
#include "cpu/random.hpp"

int cpu_level3(const Board& board, Colour colour, const MoveList& list, int depth) {
    revturn(colour);  // a bad colour ends the process before any move is tried
    Score values[list_capacity];
    level3_candidate_values(board, colour, list, depth, values);
    return choose_level3(list, values);
}

void candidate_values(const Board& board, Colour colour, const MoveList& list, int depth,
                      Searcher search, Score* values) {
    const Colour opponent = revturn(colour);
    for (int i = 0; list[i] != list_end; ++i) {
        Board work;
        copy_board(work, board);
        put_stone(work, list[i], colour);
        if (const char result = judge(work)) {
            values[i] = win_app(result, colour);
        } else {
            MoveList replies;
            get_put_list(work, opponent, replies);
            // The result is stored as returned, with no sign change, although it was computed for
            // the opponent.
            values[i] = search(work, opponent, replies, depth);
        }
    }
}

// The values are written in the candidates' order, whatever order they were found in.
int choose_level3(const MoveList& list, const Score* values) {
    Score best = score_lost;
    int ties[list_capacity];  // positions in list
    int tie_count = 0;
    ties[0] = 0;
    for (int i = 0; list[i] != list_end; ++i) {
        std::printf("%d ", values[i]);
        if (values[i] > best) {
            best = values[i];
            ties[0] = i;
            // A new best drops the earlier ties: values 5, 7, 7 leave ties = {1, 2} and tie_count
            // = 1, so the draw is over two entries.
            tie_count = 0;
        } else if (values[i] == best) {
            ties[++tie_count] = i;
        }
    }
    if (tie_count > 0) {
        std::printf("sp=%d", tie_count);
        ties[0] = ties[random_draw(tie_count + 1)];
    }
    // With an empty list ties[0] is still 0, so list_end itself is returned.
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
        // Depth may reach -1 here; the next move is then evaluated just as at depth 0.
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
            // Depth 2 plays three moves, at depths 2, 1 and 0, before evaluate runs.
            value = depth > 0 ? read_ahead(work, opponent, replies, depth - 1)
                              : evaluate(work, opponent, replies);
        }
        if (value > best) best = value;
    }
    return best;
}
