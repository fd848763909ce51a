// What each system's file gives the shared layer of process.cpp: one run of a process, started and
// watched as the system can (process_posix.cpp, process_windows.cpp), with the hang watch that
// both ask as the run goes.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "process.hpp"

// One run, as process.cpp's ways of running set it up. A part that a system has no means for is
// left out where process.hpp says the program then runs as it is (on Windows: SIGPIPE ignored,
// output unbuffered, the clock fixed), and otherwise refused, with the reason in the result's
// `err` (POSIX has no child's own handle to close, Windows no limit on a file's size).
struct Run {
    std::vector<std::string> command;  // the emulator's words, if any, the program, its arguments
    std::string input;
    std::vector<Step> steps;
    Limits limits;
    bool close_output = false;       // standard output's pipe closed before any input is written
    bool lose_output = false;        // a step's close_output closes the child's own handle
    bool unwritable_output = false;  // standard output takes no write
    std::string output_file;         // standard output is this file, and may grow to file_limit
    long file_limit = 0;
    bool sigpipe_ignored = false;  // SIGPIPE inherited ignored
    bool one_core = false;         // the child may run on the first core of this process's set
    bool unbuffered = false;       // standard output unbuffered (tests/unbuffered_output.cpp)
    long long clock = -1;          // where the clock stands, if fixed (tests/fixed_clock.cpp)
};

// Whether a run has gone on too long (process.hpp's Limits), asked with the bytes read from the
// process so far each time it is waited for.
class HangWatch {
  public:
    explicit HangWatch(const Limits& limits);
    // How long to wait at most before asking again; zero once the run is taken to hang, when
    // `hang` says which limit it passed.
    std::chrono::milliseconds wait(std::size_t bytes_read);
    const std::string& hang() const { return hang_; }

  private:
    using Clock = std::chrono::steady_clock;
    const std::chrono::milliseconds quiet_, whole_;
    const Clock::time_point start_;
    Clock::time_point last_read_;
    std::size_t bytes_read_ = 0;
    std::string hang_;
};

// What a run that this system cannot make as asked gives: no process, and why.
inline ProcessResult not_on_this_system(const std::string& why) {
    ProcessResult r;
    r.err = why;
    return r;
}

// This system's run (process_posix.cpp or process_windows.cpp).
ProcessResult run_process(const Run& run);

// A new file's name in the system's folder for temporary files.
std::string temporary_file();
