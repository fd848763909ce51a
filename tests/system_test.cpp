// What the system layer decides on its own: when a console window would close with the program,
// which then waits for Enter before it ends. The rest of the layer is seen at work in the
// process tests.
#include "board/system.hpp"

#include <gtest/gtest.h>

namespace {

TEST(OwnConsole, OnlyAProgramAloneOnAConsoleThatIsAllItsStreamsWaits) {
    struct Case {
        int processes;              // on the console, the program included
        bool input, output, error;  // which streams are the console
        bool waits;
    };
    const Case cases[] = {
        {1, true, true, true, true},      // double-clicked: its own window
        {2, true, true, true, false},     // started from a Command Prompt or PowerShell
        {0, false, false, false, false},  // no console at all
        {1, false, true, true, false},    // input from a pipe or a file
        {1, true, false, true, false},    // output to a pipe or a file
        {1, true, true, false, false},    // errors to a file
    };
    for (const Case& c : cases)
        EXPECT_EQ(console_closes_with_program(c.processes, c.input, c.output, c.error), c.waits)
            << c.processes << c.input << c.output << c.error;
}

}  // namespace
