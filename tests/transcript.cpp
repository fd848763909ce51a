/*
 * Walks the output from front to back beside a board of its own and stops at the first difference.
 * One cursor takes expected text off the output while a second takes entries off the input, so
 * both must advance in the order the program prints and reads. Each pass of the main loop expects
 * a board, then a result, a pass, a forced move, or a hint followed by a human or computer turn.
 * Only a played move or a pass hands the turn over.
 */
#include "transcript.hpp"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "board/judge.hpp"
#include "board/move_list.hpp"
#include "board/rules.hpp"
#include "cpu/lookahead.hpp"
#include "cpu/search_variants.hpp"
#include "process.hpp"

namespace {

// Squares count along the rows from a1 = 0, so 19 has column 3 and row 2 and gives "d3".
std::string square_name(int pos) {
    std::string name(1, static_cast<char>('a' + pos % 8));
    name += static_cast<char>('1' + pos / 8);
    return name;
}

std::string board_text(const Board& board) {
    std::string s = "  a b c d e f g h\n";
    for (int row = 0; row < 8; ++row) {
        s += std::to_string(row + 1);
        for (int col = 0; col < 8; ++col) {
            s += ' ';
            s += board[row * 8 + col];
        }
        s += "\n";
    }
    return s;
}

// A failed take leaves `rest` where it was, at the text that differs, which is where the error
// message points. It is a view, so the output string must outlive it.
struct Reader {
    std::string_view rest;
    bool take(std::string_view s) {
        if (rest.substr(0, s.size()) != s) return false;
        rest.remove_prefix(s.size());
        return true;
    }
};

// The entries as a person types them: each answer is the first character that is no blank and,
// for a move, the one character after it.
struct Typed {
    std::string_view rest;
    int get() {
        if (rest.empty()) return end_of_input;
        // Without the cast a byte such as 0xFE could, where char is signed, come out as -2 and
        // pass for the end of the input.
        const unsigned char c = static_cast<unsigned char>(rest[0]);
        rest.remove_prefix(1);
        return c;
    }
    int after_blanks() {
        int c = get();
        while (c == '\t' || c == '\n' || c == ' ') c = get();
        return c;
    }
    // Anything but 0 to 3, the end of the input included, counts as 0, a human.
    int level() {
        const int c = after_blanks();
        return c >= '0' && c <= '3' ? c - '0' : 0;
    }
    // A square 0..63, `no_square` (64), `quit` or `end_of_input`.
    int move() {
        const int first = after_blanks();
        if (first == end_of_input) return end_of_input;
        // The second character is taken even when it is a blank or the first was wrong: "f 4" is
        // one bad entry, and the 4 starts the next. "f4" gives 3 * 8 + 5 = 29.
        const int second = get();
        if (first >= 'a' && first <= 'h' && second >= '1' && second <= '8')
            return (second - '1') * 8 + (first - 'a');
        return first == ':' && second == 'q' ? quit : no_square;
    }
    static constexpr int end_of_input = -2, quit = -1, no_square = 64;
};

}  // namespace

Transcript check_transcript(const std::string& out, const std::string& input) {
    Transcript t;
    Reader r{out};
    auto fail = [&](const std::string& what) {
        t.error = what + " at byte " + std::to_string(out.size() - r.rest.size()) + ": \"" +
                  std::string(r.rest.substr(0, 60)) + "\"";
        return t;
    };
    if (!r.take("input black ai level(0 is human).> input white ai level(0 is human).> \nblack="))
        return fail("no level prompts");
    int black_level = -1, white_level = -1, used = 0;
    const std::size_t eol = r.rest.find('\n');
    // %n is not counted in sscanf's result, hence 2. Comparing `used` with the line's length
    // rejects trailing text, as in "3,white=2x".
    if (eol == std::string_view::npos ||
        std::sscanf(std::string(r.rest.substr(0, eol)).c_str(), "%d,white=%d%n", &black_level,
                    &white_level, &used) != 2 ||
        static_cast<std::size_t>(used) != eol)
        return fail("no levels line");
    r.rest.remove_prefix(eol + 1);
    // Typed only views this string, so it needs a name that lives as long as the loop.
    const std::string read = input_as_read(input);
    Typed typed{read};
    const int black_typed = typed.level(), white_typed = typed.level();
    if (black_level != black_typed || white_level != white_typed)
        return fail("levels line not the levels entered, black=" + std::to_string(black_typed) +
                    ",white=" + std::to_string(white_typed));
    Board board;
    init_board(board);
    Colour colour = black;
    for (;;) {
        if (!r.take(board_text(board))) return fail("board differs");
        if (const char result = judge(board)) {
            const char* line = result == 'b'   ? "black won\n"
                               : result == 'w' ? "white won\n"
                                               : "drow\n";
            if (!r.take(line)) return fail("wrong result line");
            if (!r.rest.empty()) return fail("output after the result");
            t.finished = true;
            t.ending = "result";
            return t;
        }
        MoveList list;
        get_put_list(board, colour, list);
        const int n = count_list(list);
        if (n == 0) {
            if (!r.take("pass\n")) return fail("no pass");
            colour = revturn(colour);
            continue;
        }
        // A single legal square is played for a human too, without a hint, candidate values or an
        // entry taken from the input.
        if (n == 1) {
            if (!r.take("you put " + square_name(list[0]) + ".\n")) return fail("no forced move");
            put_stone(board, list[0], colour);
            colour = revturn(colour);
            ++t.moves;
            continue;
        }
        std::string hint = "you can put ";
        for (int i = 0; i < n; ++i) hint += square_name(list[i]) + " ";
        hint += colour == black ? "\nblack> " : "\nwihte> ";
        if (!r.take(hint)) return fail("wrong hint or prompt");
        // A level-3 side writes one value per candidate, and the tie count on a tie: the
        // values of the look-ahead on one thread, whatever threads the program used.
        Score values[list_capacity], best = score_lost;
        const bool level3 = (colour == black ? black_level : white_level) == 3;
        if (level3) {
            candidate_values(board, colour, list, 4, packed_read_ahead, values);
            int ties = 0;
            // `ties` counts the later equals of the best: 5 7 7 7 gives 2. As `best` starts at
            // score_lost, a first candidate with that very value already counts as one.
            for (int i = 0; i < n; ++i) {
                const std::string want = std::to_string(values[i]) + " ";
                if (!r.take(want)) return fail("candidate value not " + want);
                if (values[i] > best)
                    best = values[i], ties = 0;
                else if (values[i] == best)
                    ++ties;
            }
            // No blank or line feed follows the count, so the announcement comes straight after
            // it, as in "sp=2you put ".
            if (ties > 0 && !r.take("sp=" + std::to_string(ties))) return fail("wrong tie count");
        }
        if ((colour == black ? black_level : white_level) == 0) {
            const int entry = typed.move();
            if (entry == Typed::end_of_input) {
                if (!r.take("\n") || !r.rest.empty()) return fail("not ended for the input's end");
                t.ending = "input ended";
                return t;
            }
            if (entry == Typed::quit) {
                if (!r.rest.empty()) return fail("output after the quit command");
                t.ending = "quit";
                return t;
            }
            // Tested after the two endings above, since empty output is right after a quit but
            // wrong at the input's end. Here `error` stays empty, so a caller must look at
            // `ending` to notice the cut.
            if (r.rest.empty()) {
                t.ending = "cut short";
                return t;
            }
            // The number is the square's index or 64 for no square, so an illegal f4 is answered
            // "can't put29". The colour stays, and the same board and hint are expected again.
            if (!in_list(entry, list)) {
                if (!r.take("can't put" + std::to_string(entry) + "\n"))
                    return fail("entry not answered with can't put" + std::to_string(entry));
                continue;
            }
            if (!r.take("you put " + square_name(entry) + ".\n"))
                return fail("entry " + square_name(entry) + " not played");
            put_stone(board, entry, colour);
            colour = revturn(colour);
            ++t.moves;
            continue;
        }
        if (r.rest.empty()) {
            t.ending = "cut short";
            return t;
        }
        // Four characters, as in "d3.\n", must remain before the square's two are read. `pos` may
        // be nonsense until the range tests below have passed, so in_list comes last.
        if (!r.take("you put ") || r.rest.size() < 4) return fail("no announcement");
        const int pos = (r.rest[1] - '1') * 8 + (r.rest[0] - 'a');
        if (r.rest[0] < 'a' || r.rest[0] > 'h' || r.rest[1] < '1' || r.rest[1] > '8' ||
            !in_list(pos, list))
            return fail("illegal move announced");
        if (level3) {  // one of the best candidates
            // in_list has found `pos`, so this search ends inside the list. Any of several tied
            // best squares is accepted.
            int i = 0;
            while (list[i] != pos) ++i;
            if (values[i] != best) return fail("level 3 played a square that is not the best");
        }
        r.rest.remove_prefix(2);
        if (!r.take(".\n")) return fail("bad announcement");
        put_stone(board, pos, colour);
        colour = revturn(colour);
        ++t.moves;
    }
}
