// Level 3 searches on a pool of threads. Whatever cores the program may use, it plays the same
// values, and every way it ends stays prompt and clean while the pool is running.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

#include "board/exit_status.hpp"
#include "board/rules.hpp"
#include "cpu/levels.hpp"
#include "process.hpp"
#include "transcript.hpp"

namespace {

// A game each, so that the slow builds (the sanitizers') play them side by side. On one core the
// pool starts no thread, so the ThreadSanitizer run leaves these out: it has nothing to watch.
struct OneCoreGame {
    const char* name;
    const char* input;
};
void PrintTo(const OneCoreGame& game, std::ostream* out) {
    *out << game.name;
}
class OnOneCore : public testing::TestWithParam<OneCoreGame> {};

TEST_P(OnOneCore, TheGameIsRightful) {
    const char* input = GetParam().input;
    const ProcessResult r = run_program_on_one_core(input);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(check_transcript(r.out, input).error, "");
}

INSTANTIATE_TEST_SUITE_P(Threads, OnOneCore,
                         testing::Values(OneCoreGame{"black3_white3", "3\n3\n"},
                                         OneCoreGame{"black3_white2", "3\n2\n"},
                                         OneCoreGame{"white3_then_quit", "0\n3\nf4\n:q\n"}),
                         [](const testing::TestParamInfo<OneCoreGame>& info) {
                             return std::string(info.param.name);
                         });

// Each of these ends comes after a level-3 decision, so the pool is up and waiting.
TEST(Threads, EveryEndIsCleanWhileThePoolRuns) {
    struct Case {
        const char* input;
        int status;
        const char* err;
        const char* ending;
    };
    const Case cases[] = {
        {"3\n3\n", 0, "", "result"},
        {"0\n3\nf4\n:q\n", 0, "", "quit"},
        {"0\n3\nf4\n", 2, "input ended before the game did\n", "input ended"},
    };
    for (const Case& c : cases) {
        const ProcessResult r = run_program(c.input);
        EXPECT_FALSE(r.timed_out) << c.input;
        EXPECT_EQ(r.signal, 0) << c.input;
        EXPECT_EQ(r.status, c.status) << c.input;
        EXPECT_EQ(r.err, c.err) << c.input;
        const Transcript t = check_transcript(r.out, c.input);
        EXPECT_EQ(t.error, "") << c.input;
        EXPECT_EQ(t.ending, c.ending) << c.input;
        EXPECT_GT(t.moves, 1) << c.input;
    }
}

// An internal error ends the process with its status and message, the pool notwithstanding.
// The pool is started in the death test's child; this process has none to fork.
TEST(ThreadsDeathTest, AnInternalErrorAfterLevelThreeHasPlayedEndsAtOnce) {
    const auto play_then_fail = [] {
        if (!std::freopen(null_device(), "w", stdout))
            return;  // the scores are not for the test log
        Board board;
        init_board(board);
        cpu(board, black, 3);
        revturn('x');
    };
    EXPECT_EXIT(play_then_fail(), testing::ExitedWithCode(status_internal_error),
                "^error in revturn.arg isx.\n$");
}

}  // namespace
