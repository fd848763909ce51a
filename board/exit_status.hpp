// Every status the program ends with, by name, and what it means. Each exit takes its value from
// here, --help lists them, and the tests hold each way of ending, the README's table, the manual
// page's and the page's words to this one list.
#pragma once

inline constexpr int status_success = 0;
// A value that a correct game never produces, in the rules or the evaluation (internal_error).
inline constexpr int status_internal_error = 1;
inline constexpr int status_input_ended = 2;
inline constexpr int status_output_failed = 3;
inline constexpr int status_usage = 64;  // the usual status of a command-line error
// The computer's levels asked for one that does not exist: that of exit(-1) where statuses are
// eight bits, given as such on every system, since Windows would report -1 as 4294967295.
inline constexpr int status_level_error = 255;

struct ExitStatus {
    int status;
    const char* meaning;
};

inline constexpr ExitStatus exit_statuses[] = {
    {status_success, "the game was played to its end, or a person quit with :q"},
    {status_internal_error, "internal error in the rules or the evaluation"},
    {status_input_ended, "standard input ended during a person's turn"},
    {status_output_failed, "standard output could not be written"},
    {status_usage, "an argument the program does not take"},
    {status_level_error, "internal error: a computer level that does not exist"},
};
