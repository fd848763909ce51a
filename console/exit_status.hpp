// Every status the program ends with, and what it means: --help lists them from here, and a test
// holds the README's table, the manual page's and the page's words to this one list.
#pragma once

#include "console/arguments.hpp"
#include "console/driver.hpp"
#include "console/output.hpp"

struct ExitStatus {
    int status;
    const char* meaning;
};

inline constexpr ExitStatus exit_statuses[] = {
    {0, "the game was played to its end, or a person quit with :q"},
    {1, "internal error in the rules or the evaluation"},  // board/internal_error
    {status_input_ended, "standard input ended during a person's turn"},
    {status_output_failed, "standard output could not be written"},
    {status_usage, "an argument the program does not take"},
    {255, "internal error: a computer level that does not exist"},  // cpu/levels.cpp
};
