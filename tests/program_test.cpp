#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "example_game.hpp"
#include "process.hpp"
#include "transcript.hpp"

namespace {

int count(const std::string& s, const std::string& part) {
    int n = 0;
    for (std::size_t at = s.find(part); at != std::string::npos; at = s.find(part, at + 1)) ++n;
    return n;
}

TEST(Program, TwoHumansPlayRejectAndQuit) {
    const ProcessResult r = run_program(example_input);
    EXPECT_EQ(r.out, example_output);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
}

// The generator is seeded from the clock as the program starts: started at the same second, two
// runs play the same level-1 game; started at other seconds, other games.
TEST(Program, TheClockAtTheStartSeedsTheRandomGames) {
    if (why_no_preload) GTEST_SKIP() << why_no_preload;
    const long long moment = 1'800'000'000;
    const ProcessResult first = run_program_at_clock("1\n1\n", moment);
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(check_transcript(first.out, "1\n1\n").error, "");
    EXPECT_EQ(run_program_at_clock("1\n1\n", moment).out, first.out);
    for (const long long other : {moment + 1, moment + 3600, moment - 86400})
        EXPECT_NE(run_program_at_clock("1\n1\n", other).out, first.out) << other;
}

TEST(Program, LevelLines) {
    struct Case {
        const char* input;
        const char* levels;
    };
    // Each game is quit (or played by the computer) right after the levels line.
    const Case cases[] = {
        {"12\n", "black=1,white=2"},
        {" 3\n0\n:q\n", "black=3,white=0"},
        {"\n\n  \t2\n0\n:q\n", "black=2,white=0"},
        {"4\n9\n:q\n", "black=0,white=0"},
        {"x\n1\n:q\n", "black=0,white=1"},
        {"\r1\n2\n", "black=0,white=1"},
        {"0", "black=0,white=0"},
    };
    for (const Case& c : cases) {
        const ProcessResult r = run_program(c.input);
        EXPECT_EQ(r.out.substr(0, prompts.size() + 17), prompts + "\n" + c.levels + "\n")
            << c.input;
        EXPECT_TRUE(r.status == 0 || r.status == 2) << c.input;
        EXPECT_EQ(check_transcript(r.out, c.input).error, "") << c.input;
    }
}

TEST(Program, EntriesThatAreNoSquare) {
    const std::string rejected = start_board + black_hint + "can't put64\n";
    for (const char* entry : {"F4", "f9", "i1", "4f", "q", ":Q", "f0", "h", "`1", "h9", "a:"}) {
        const ProcessResult r = run_program(std::string("0\n0\n") + entry + "\n:q\n");
        EXPECT_EQ(r.out, humans + rejected + start_board + black_hint) << entry;
        EXPECT_EQ(r.status, 0) << entry;
    }
    // "f 4" is two entries: "f " and "4\n".
    const ProcessResult r = run_program("0\n0\nf 4\n:q\n");
    EXPECT_EQ(r.out, humans + rejected + rejected + start_board + black_hint);
    // A square that is no legal move is rejected with its index.
    const ProcessResult a1 = run_program("0\n0\na1\n:q\n");
    EXPECT_EQ(a1.out,
              humans + start_board + black_hint + "can't put0\n" + start_board + black_hint);
    const ProcessResult e4 = run_program("0\n0\n   e4\n:q\n");
    EXPECT_EQ(e4.out,
              humans + start_board + black_hint + "can't put28\n" + start_board + black_hint);
}

// Every square of the board typed in turn at black's first prompt: each one that is not legal is
// answered with its own index, and a legal one is played.
TEST(Program, EveryEntryIsAnsweredForTheSquareItNames) {
    const std::string legal[] = {"e3", "f4", "c5", "d6"};
    std::string input = "0\n0\n", expected = humans + start_board + black_hint;
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            const std::string square{static_cast<char>('a' + column), static_cast<char>('1' + row)};
            if (std::find(std::begin(legal), std::end(legal), square) != std::end(legal)) continue;
            input += square + "\n";
            expected += "can't put";  // appended apart: g++ 12 sees a false overlap in a sum
            expected += std::to_string(row * 8 + column) + "\n" + start_board + black_hint;
        }
    }
    input += "f4\n:q\n";
    expected += "you put f4.\n" + board_after_f4 + white_hint;
    const ProcessResult r = run_program(input);
    EXPECT_EQ(r.out, expected);
    EXPECT_EQ(r.status, 0);
}

// A script that answers prompt by prompt writes each entry only once its prompt has arrived
// through the pipe: a prompt held back in the program's buffer would leave both sides waiting
// until the time limit. Black is a human, white each level in turn.
TEST(Pipe, EachPromptArrivesBeforeItsAnswerIsWritten) {
    for (int white = 0; white <= 3; ++white) {
        const std::string prompt = white == 0 ? "wihte> " : "black> ";
        const std::vector<Step> steps = {
            {"input black ai level(0 is human).> ", "0\n"},
            {"input white ai level(0 is human).> ", std::to_string(white) + "\n"},
            {"black> ", "f4\n"},
            {prompt, "zz\n"},
            {prompt, ":q\n"},
        };
        const ProcessResult r = run_program_in_dialogue("", steps);
        ASSERT_FALSE(r.timed_out) << "white " << white << ", the output so far:\n" << r.out;
        std::string input;
        for (const Step& step : steps) input += step.answer;
        const Transcript t = check_transcript(r.out, input);
        EXPECT_EQ(t.error, "") << white;
        EXPECT_EQ(t.ending, "quit") << white;
        EXPECT_EQ(r.status, 0) << white;
        if (white == 0) {
            EXPECT_EQ(r.out, example_output);
        }
    }
}

TEST(Program, TheRestOfALineIsTheNextEntry) {
    const ProcessResult r = run_program("0\n0\nf4x\n:q\n");
    EXPECT_EQ(r.out, humans + start_board + black_hint + "you put f4.\n" + board_after_f4 +
                         white_hint + "can't put64\n" + board_after_f4 + white_hint);
    EXPECT_EQ(r.status, 0);
    // Blank lines and blanks before an entry are skipped.
    const ProcessResult spaced = run_program("0\n0\n\n   \n  f4\n:q\n");
    EXPECT_EQ(spaced.out,
              humans + start_board + black_hint + "you put f4.\n" + board_after_f4 + white_hint);
}

TEST(Program, QuitEndsAtOnce) {
    const ProcessResult r = run_program("0\n0\n:q\nf4\n");
    EXPECT_EQ(r.out, humans + start_board + black_hint);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
}

// After f4 d3 c2 f6 d6 the side to move has one square: it is played without a prompt, and
// the next entry is left for the next human prompt.
TEST(Program, AForcedMoveIsMadeWithoutAskingOrReading) {
    const std::string input = "0\n0\nf4\nd3\nc2\nf6\nd6\n:q\n";
    const ProcessResult r = run_program(input);
    const Transcript t = check_transcript(r.out, input);
    EXPECT_EQ(t.error, "");
    EXPECT_EQ(t.moves, 6);
    EXPECT_EQ(count(r.out, "> "), 2 + 6);  // level prompts, five moves and the one quit at
    EXPECT_EQ(count(r.out, "8 n n n n n n n n\nyou put "), 1);
    EXPECT_EQ(r.status, 0);
}

TEST(Program, APassWritesTheBoardAgainForTheOtherSide) {
    const std::string input = "0\n0\nc5\nc6\ne3\nb5\na5\na4\nb7\na6\n:q\n";
    const ProcessResult r = run_program(input);
    const Transcript t = check_transcript(r.out, input);
    EXPECT_EQ(t.error, "");
    const std::size_t pass = r.out.find("pass\n");
    ASSERT_NE(pass, std::string::npos);
    const std::string board = r.out.substr(pass - start_board.size(), start_board.size());
    EXPECT_EQ(r.out.substr(pass + 5, board.size()), board);
    EXPECT_EQ(r.status, 0);
}

TEST(Program, AFinishedGameShowsTheFinalBoardAndTheResult) {
    const std::string input = "0\n0\nf4\nf5\nf6\nf3\nf2\ne6\nd6\ng4\nh4\n";
    const ProcessResult r = run_program(input);
    const Transcript t = check_transcript(r.out, input);
    EXPECT_EQ(t.error, "");
    EXPECT_TRUE(t.finished);
    // Black has taken every stone: the last board holds no white one.
    const std::string last_board =
        r.out.substr(r.out.size() - 10 - start_board.size(), start_board.size());
    EXPECT_EQ(last_board.find(" w"), std::string::npos) << last_board;
    EXPECT_EQ(r.out.substr(r.out.size() - 10), "black won\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
}

TEST(Program, InputEndingDuringAHumanTurnIsAnError) {
    const ProcessResult none = run_program("");
    EXPECT_EQ(none.out, humans + start_board + black_hint + "\n");
    EXPECT_EQ(none.err, "input ended before the game did\n");
    EXPECT_EQ(none.status, 2);

    const ProcessResult later = run_program("0\n0\nf4\n");
    EXPECT_EQ(later.out, humans + start_board + black_hint + "you put f4.\n" + board_after_f4 +
                             white_hint + "\n");
    EXPECT_EQ(later.err, "input ended before the game did\n");
    EXPECT_EQ(later.status, 2);

    // An entry cut short by the end of input is rejected first, like any bad entry.
    const ProcessResult cut = run_program("0\n0\nf");
    EXPECT_EQ(cut.out, humans + start_board + black_hint + "can't put64\n" + start_board +
                           black_hint + "\n");
    EXPECT_EQ(cut.status, 2);
}

// Every pair of levels with a computer side, a test each: a game of level 3 against level 3
// takes minutes under the sanitizers, and the pairs then run side by side.
class ComputerSides : public testing::TestWithParam<int> {};

TEST_P(ComputerSides, PlayWholeGames) {
    const int b = GetParam() / 4, w = GetParam() % 4;
    // A human side answers with a bad entry and then quits whenever it is asked.
    std::string input = std::to_string(b) + "\n" + std::to_string(w) + "\n";
    if (b == 0 || w == 0) input += "zz\n:q\n";
    const ProcessResult r = run_program(input);
    const Transcript t = check_transcript(r.out, input);
    EXPECT_EQ(t.error, "");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
    if (b != 0 && w != 0) {
        EXPECT_TRUE(t.finished);
    }
}

INSTANTIATE_TEST_SUITE_P(Program, ComputerSides, testing::Range(1, 16),
                         [](const testing::TestParamInfo<int>& info) {
                             return "black" + std::to_string(info.param / 4) + "_white" +
                                    std::to_string(info.param % 4);
                         });

}  // namespace
