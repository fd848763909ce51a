// The standard streams on Windows, where the program's output is the same bytes as elsewhere: a
// write that fails after level 3 has played ends the program with status 3, a reader that goes
// away ends it with status 3 too (there is no SIGPIPE), and a line typed at the console, which
// ends in CR LF, is read as the line it is. (streams_posix_test.cpp has the POSIX ones.)
#include <gtest/gtest.h>

#include <string>

#include "example_game.hpp"
#include "process.hpp"
#include "transcript.hpp"

namespace {

TEST(Output, AClosedPipeEndsTheProgramWithStatusThree) {
    for (const char* input : {"1\n1\n", "0\n0\nf4\n"}) {
        const ProcessResult r = run_program_with_closed_output(input, false);
        EXPECT_EQ(r.status, 3) << input;
        EXPECT_EQ(r.err, "") << input;
    }
}

TEST(Output, AClosedPipeEndsTheUnbufferedProgramSilently) {
    GTEST_SKIP() << why_no_preload;
}

TEST(Threads, AWriteErrorAfterLevelThreeHasPlayedEndsWithStatusThree) {
    // Black's second prompt comes after white's level-3 move; then the output fails, and black's
    // entry is answered.
    const ProcessResult r = run_program_losing_output_in_dialogue(
        "0\n3\n", {{"black> ", "f4\n"}, {"black> ", "zz\n", true}});
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.err, "cannot write standard output\n");
    EXPECT_NE(r.out.find("you put"), std::string::npos) << "no move was written";
}

TEST(Threads, AClosedPipeAfterLevelThreeHasPlayedEndsWithStatusThree) {
    // White's prompt reaches the reader only after its level-3 move; then the reader goes away
    // and black enters a bad square, which the program answers.
    const ProcessResult r = run_program_in_dialogue("0\n3\nf4\n", {{"wihte> ", "zz\n", true}});
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.err, "");
}

// CR LF, as Enter gives at a console, arrives as LF; Ctrl-Z ends the input as the end of a pipe
// does. Standard output keeps its LF line ends.
TEST(Input, ALineTypedAtTheConsoleEndsInOneLineFeed) {
    const ProcessResult crlf = run_program("0\r\n0\r\nf4\r\nzz\r\n:q\r\n");
    EXPECT_EQ(crlf.out, example_output);
    EXPECT_EQ(crlf.status, 0);

    const ProcessResult ctrl_z = run_program("0\r\n0\r\n\x1a\r\nf4\r\n");
    EXPECT_EQ(ctrl_z.out, humans + start_board + black_hint + "\n");
    EXPECT_EQ(ctrl_z.err, "input ended before the game did\n");
    EXPECT_EQ(ctrl_z.status, 2);
}

}  // namespace
