// Runs the built program as a process, as a user or a script would. What a process is differs
// between systems: process_posix.cpp and process_windows.cpp each start and watch one
// (process_system.hpp), process.cpp holds the rest: the ways of running below and the limits.
#pragma once

#include <string>
#include <vector>

// The command that starts the program under test: the built program, or REVERSI_PROGRAM when the
// environment names another (an installed copy), run through REVERSI_RUNNER when that names
// a command to run it with (an emulator, say) or through the emulator of a cross build.
// Made before any fork, since the child must not allocate.
const std::vector<char*>& program_command();

// Whether the program under test ends by SIGPIPE when the reader of its output has gone; a
// WebAssembly module, whose system has no signals, ends with status 3 (tests/CMakeLists.txt).
#ifdef REVERSI_TESTED_WITHOUT_SIGNALS
inline constexpr bool tested_program_has_signals = false;
#else
inline constexpr bool tested_program_has_signals = true;
#endif

// Whether the program under test is a Windows program, as the build knows, without asking the
// program (whose own answer is what the tests check).
#ifdef _WIN32
inline constexpr bool tested_on_windows = true;
#else
inline constexpr bool tested_on_windows = false;
#endif

// Why no library can be preloaded into the program under test here, or null where one can: on
// POSIX systems the tests change what the program's own C library does by preloading a library
// of theirs (its standard output unbuffered, a clock that stands still), which reaches it
// natively and under qemu (tests/CMakeLists.txt says where it cannot).
#if defined(_WIN32)
inline constexpr const char* why_no_preload = "Windows has no way in to a program's C library";
#elif defined(REVERSI_NO_PRELOAD)
inline constexpr const char* why_no_preload = REVERSI_NO_PRELOAD;
#else
inline constexpr const char* why_no_preload = nullptr;
#endif

// How many times longer than natively the program may take: more when it is emulated or
// sanitized (tests/CMakeLists.txt), or run through REVERSI_RUNNER.
int timeout_scale();

// How long a run may go on before it is taken to hang, and killed, each limit times
// timeout_scale(): a program that has written nothing for `quiet_ms` (one that is slow, on a
// crowded machine, still writes), or one still running after `whole_ms` (one that writes for
// ever, a prompt again and again, never falls quiet). The longest game runs some seconds.
struct Limits {
    int quiet_ms = 20000;
    int whole_ms = 120000;
};

struct ProcessResult {
    std::string out;
    std::string err;
    int status = -1;  // exit status, when the process exited
    int signal = 0;   // the signal that ended it, if one did
    bool timed_out = false;
    std::string hang;  // when it timed out, which limit it passed
};

// Feeds input to standard input and closes it.
ProcessResult run_program(const std::string& input, Limits limits = {});

// The program started with these arguments after its name.
ProcessResult run_program_with_arguments(const std::vector<std::string>& arguments,
                                         const std::string& input = "");

// Standard output is a device that takes no write: /dev/full, or a file opened for reading only.
// With `unbuffered` the program writes it unbuffered, every write at once, so that a failed write
// shows only in the stream's error flag (on POSIX systems, by a preloaded library; Windows has no
// such way to change a program's buffering from outside, and runs it as it is).
ProcessResult run_program_with_unwritable_output(const std::string& input, bool unbuffered = false);

// Standard output's pipe is closed before any input is written, as by a reader that has gone
// away; the program may inherit SIGPIPE ignored, as some shells and servers hand it on (where
// there is SIGPIPE). `unbuffered` as above.
ProcessResult run_program_with_closed_output(const std::string& input, bool sigpipe_ignored,
                                             bool unbuffered = false);

// One step of a dialogue: once standard output shows `shown` (after what the earlier steps
// waited for), `answer` is written to standard input; with `close_output` the reader first
// goes away, closing standard output's pipe.
struct Step {
    std::string shown;
    std::string answer;
    bool close_output = false;
};
// Writes `input`, then each step's answer once its text is shown, and closes standard input
// after the last.
ProcessResult run_program_in_dialogue(const std::string& input, const std::vector<Step>& steps);

// POSIX: standard output is a file that takes no write past `bytes` (EFBIG); `out` is what the
// file holds. `unbuffered` as above.
ProcessResult run_program_with_output_limit(const std::string& input, long bytes,
                                            bool unbuffered = false);

// Windows: a dialogue as above, in which a step's close_output closes the program's own handle
// of standard output instead (its next write fails, as on a device that has failed).
ProcessResult run_program_losing_output_in_dialogue(const std::string& input,
                                                    const std::vector<Step>& steps);

// The program's clock stands at `seconds` since 1970 (by a preloaded library; see
// why_no_preload), as if started at that moment.
ProcessResult run_program_at_clock(const std::string& input, long long seconds);

// The program may run on one core only, as under `taskset -c 0` or `start /affinity 1`.
ProcessResult run_program_on_one_core(const std::string& input);

// The cores this test process may run on; it can be limited to the first of them, and given
// back the set it had.
int affinity_cores();
bool limit_affinity_to_first_core();
bool restore_affinity();

// What the program reads of the bytes written to its standard input: the bytes themselves, or on
// Windows what the C runtime's text mode makes of them.
std::string input_as_read(const std::string& input);

// The device that swallows whatever is written to it.
const char* null_device();

// Another program in the place of the one under test, started as it is (through the same
// emulator), with these arguments: for the tests of this runner itself.
ProcessResult run_other_program(const std::string& program,
                                const std::vector<std::string>& arguments, Limits limits);
