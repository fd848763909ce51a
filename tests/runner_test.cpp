// The runner of the process tests, with a stand-in for the program (tests/prompter.cpp): a
// program that hangs is stopped and reported within the runner's limits, whether it falls silent
// or prompts for ever, and one that is slow but goes on writing is left to end.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "process.hpp"

namespace {

int count(const std::string& s, const std::string& part) {
    int n = 0;
    for (std::size_t at = s.find(part); at != std::string::npos; at = s.find(part, at + 1)) ++n;
    return n;
}

TEST(Runner, AProgramThatHangsIsStoppedAtItsLimit) {
    struct Case {
        const char* stand_in;  // the prompter's argument
        Limits limits;
        const char* hang;   // the limit it passes, or null for none
        int stopped_at_ms;  // when it is stopped, or 0
    };
    const Case cases[] = {
        {"forever", {.quiet_ms = 1000, .whole_ms = 2500}, "still running after", 2500},
        {"silent", {.quiet_ms = 500, .whole_ms = 60000}, "wrote nothing for", 500},
        // Three seconds of prompts, never quiet for a second: slow, not hung.
        {"60", {.quiet_ms = 1000, .whole_ms = 60000}, nullptr, 0},
    };
    for (const Case& c : cases) {
        const auto start = std::chrono::steady_clock::now();
        const ProcessResult r = run_other_program(REVERSI_PROMPTER, {c.stand_in}, c.limits);
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::steady_clock::now() - start)
                              .count();
        EXPECT_EQ(r.timed_out, c.hang != nullptr) << c.stand_in << ": " << r.hang;
        if (c.hang) {
            EXPECT_EQ(r.hang.rfind(c.hang, 0), 0u) << c.stand_in << ": " << r.hang;
            // Not before its limit, and soon after it (some seconds for the process to go).
            const int limit = c.stopped_at_ms * timeout_scale();
            EXPECT_GE(took, limit) << c.stand_in;
            EXPECT_LT(took, limit + 5000 * timeout_scale()) << c.stand_in;
        } else {
            EXPECT_EQ(r.status, 0) << c.stand_in;
            EXPECT_EQ(count(r.out, "black> "), 60) << c.stand_in;
        }
    }
}

}  // namespace
