// Runs the built program as a process, as a user or a script would.
#pragma once

#include <string>
#include <vector>

// The command that starts the program under test: the built program, or REVERSI_PROGRAM when the
// environment names another (an installed copy), run through REVERSI_RUNNER when that names
// a command to run it with (an emulator, say) or through the emulator of a cross build.
// Made before any fork, since the child must not allocate.
const std::vector<char*>& program_command();

// How many times longer than natively the program may take: more when it is emulated or
// sanitized (tests/CMakeLists.txt), or run through REVERSI_RUNNER.
int timeout_scale();

struct ProcessResult {
    std::string out;
    std::string err;
    int status = -1;  // exit status, when the process exited
    int signal = 0;   // the signal that ended it, if one did
    bool timed_out = false;
};

// Feeds input to standard input and closes it; stdout_path, when given, replaces the pipe on
// standard output (for /dev/full). A process still running after timeout_ms is killed.
ProcessResult run_program(const std::string& input, int timeout_ms = 20000,
                          const char* stdout_path = nullptr);

// Standard output's pipe is closed before any input is written, as by a reader that has gone
// away; the program may inherit SIGPIPE ignored, as some shells and servers hand it on.
ProcessResult run_program_with_closed_output(const std::string& input, bool sigpipe_ignored);

// Standard output's pipe is closed by the reader once the output has shown `shown`; `later` is
// written to standard input after that.
ProcessResult run_program_closing_output_after(const std::string& input, const char* shown,
                                               const std::string& later);

// Standard output is the file at path, which may not grow past `bytes`: a write error mid-game.
ProcessResult run_program_with_output_limit(const std::string& input, const char* path, long bytes);

// The program may run on one core only, as under `taskset -c 0`.
ProcessResult run_program_on_one_core(const std::string& input);
