// Runs the built program as a process, as a user or a script would.
#pragma once

#include <string>

struct ProcessResult {
    std::string out;
    std::string err;
    int status = -1;     // exit status, when the process exited
    int signal = 0;      // the signal that ended it, if one did
    bool timed_out = false;
};

// Feeds input to standard input and closes it; stdout_path, when given, replaces the pipe on
// standard output (for /dev/full). A process still running after timeout_ms is killed.
ProcessResult run_program(const std::string& input, int timeout_ms = 20000, const char* stdout_path = nullptr);

// Standard output read only up to max_out bytes, then its pipe is closed, as `| head -c` does.
ProcessResult run_program_closing_output(const std::string& input, std::size_t max_out, int timeout_ms = 20000);
