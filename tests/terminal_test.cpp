// At a terminal every prompt must be on the screen before the program waits for the answer.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>

#include "process.hpp"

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

}  // namespace
