// Runs the built program as a process, as a user or a script would.
#pragma once

#include <string>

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
