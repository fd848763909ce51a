// The standard streams on a POSIX system: at a terminal every prompt is on the screen before the
// program waits for the answer, a write that fails after level 3 has played ends the program
// with status 3, a reader that goes away ends it by SIGPIPE, and a CR read from a pipe is a
// character like any other. (streams_windows_test.cpp has Windows' own.)
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>

#include "example_game.hpp"
#include "process.hpp"
#include "transcript.hpp"

namespace {

// Reads from the terminal until the screen holds `text`, or gives up after five seconds (more
// where the program runs slower, tests/CMakeLists.txt).
bool wait_for(int fd, std::string& screen, const std::string& text) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(5 * timeout_scale());
    while (screen.find(text) == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
        char buf[4096];
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) return false;
        screen.append(buf, static_cast<std::size_t>(n));
    }
    return true;
}

TEST(Terminal, PromptsAreShownBeforeEachRead) {
    int fd = -1;
    const std::vector<char*>& command = program_command();
    const pid_t pid = forkpty(&fd, nullptr, nullptr, nullptr);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        execvp(command[0], command.data());
        _exit(127);
    }
    std::string screen;
    EXPECT_TRUE(wait_for(fd, screen, "input black ai level(0 is human).> ")) << screen;
    ASSERT_EQ(write(fd, "0\n", 2), 2);
    EXPECT_TRUE(wait_for(fd, screen, "input white ai level(0 is human).> ")) << screen;
    ASSERT_EQ(write(fd, "0\n", 2), 2);
    EXPECT_TRUE(wait_for(fd, screen, "you can put e3 f4 c5 d6 \r\nblack> ")) << screen;
    ASSERT_EQ(write(fd, "f4\n", 3), 3);
    EXPECT_TRUE(wait_for(fd, screen, "you can put d3 f3 f5 \r\nwihte> ")) << screen;
    ASSERT_EQ(write(fd, ":q\n", 3), 3);
    int status = 0;
    waitpid(pid, &status, 0);
    close(fd);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A reader that went away ends the program by SIGPIPE, or, where its system has no signals (a
// WebAssembly module), with status 3.
bool ended_for_gone_reader(const ProcessResult& r) {
    return tested_program_has_signals ? r.signal == SIGPIPE : r.signal == 0 && r.status == 3;
}

TEST(Output, AClosedPipeEndsTheProgramSilently) {
    for (const bool ignored : {false, true}) {
        for (const char* input : {"1\n1\n", "0\n0\nf4\n"}) {
            const ProcessResult r = run_program_with_closed_output(input, ignored);
            EXPECT_TRUE(ended_for_gone_reader(r)) << input << " ignored " << ignored << ": signal "
                                                  << r.signal << ", status " << r.status;
            EXPECT_EQ(r.err, "") << input;
        }
    }
}

// Unbuffered, the first write into the closed pipe fails where it is made, long before a flush:
// the end must be the same.
TEST(Output, AClosedPipeEndsTheUnbufferedProgramSilently) {
    if (why_no_preload) GTEST_SKIP() << why_no_preload;
    for (const bool ignored : {false, true}) {
        for (const char* input : {"1\n1\n", "0\n0\nf4\n", "0\n3\nf4\n"}) {
            const ProcessResult r = run_program_with_closed_output(input, ignored, true);
            EXPECT_TRUE(ended_for_gone_reader(r)) << input << " ignored " << ignored << ": signal "
                                                  << r.signal << ", status " << r.status;
            EXPECT_EQ(r.err, "") << input << " ignored " << ignored;
        }
    }
}

TEST(Threads, AWriteErrorAfterLevelThreeHasPlayedEndsWithStatusThree) {
    // The first move fits, a whole game never does: the shortest game, nine moves, writes ten
    // boards of 154 bytes. (Games of level 3 against itself have been seen to end in 2963.)
    for (const bool unbuffered : {false, true}) {
        const ProcessResult r = run_program_with_output_limit("3\n3\n", 1000, unbuffered);
        EXPECT_FALSE(r.timed_out) << "unbuffered " << unbuffered;
        EXPECT_EQ(r.status, 3) << "unbuffered " << unbuffered;
        EXPECT_EQ(r.err, "cannot write standard output\n") << "unbuffered " << unbuffered;
        EXPECT_NE(r.out.find("you put"), std::string::npos) << "no move was written";
    }
}

TEST(Threads, AClosedPipeAfterLevelThreeHasPlayedEndsSilently) {
    // White's prompt reaches the reader only after its level-3 move; then the reader goes away
    // and black enters a bad square, which the program answers.
    const ProcessResult r = run_program_in_dialogue("0\n3\nf4\n", {{"wihte> ", "zz\n", true}});
    EXPECT_FALSE(r.timed_out);
    EXPECT_TRUE(ended_for_gone_reader(r)) << "signal " << r.signal << ", status " << r.status;
    EXPECT_EQ(r.err, "");
}

// The example's lines ended with CR LF: each CR is read as the start of an entry of its own, or
// as the second character of one.
TEST(Input, ACarriageReturnIsACharacterLikeAnyOther) {
    const ProcessResult r = run_program("0\r\n0\r\nf4\r\nzz\r\n:q\r\n");
    const std::string rejected_by_white = "can't put64\n" + board_after_f4 + white_hint;
    EXPECT_EQ(r.out, humans + start_board + black_hint + "can't put64\n" + start_board +
                         black_hint + "you put f4.\n" + board_after_f4 + white_hint +
                         rejected_by_white + rejected_by_white + rejected_by_white);
    EXPECT_EQ(r.status, 0);
}

}  // namespace
