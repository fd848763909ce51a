// The system layer on Windows. (system_posix.cpp is that of every other system.)
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "system.hpp"

// The C runtime would write every LF as CR LF; its text mode stays on standard input, where it
// turns the CR LF of a console's Enter into LF, and its Ctrl-Z into the end of input.
void prepare_standard_streams() {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

// The C runtime maps some of the pipe's errors to EPIPE and leaves others as EINVAL.
bool output_reader_gone(int error) {
    const DWORD system_error = GetLastError();
    return error == EPIPE || system_error == ERROR_BROKEN_PIPE || system_error == ERROR_NO_DATA ||
           system_error == ERROR_PIPE_NOT_CONNECTED;
}

// There is no SIGPIPE: the program ends silently with the status.
void end_for_gone_reader(int status) {
    std::_Exit(status);
}

const char* system_help_switch() {
    return "/?";
}

namespace {

bool is_console(DWORD which) {
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(which), &mode) != 0;
}

}  // namespace

void hold_own_console() {
    DWORD processes[2];
    if (!console_closes_with_program(static_cast<int>(GetConsoleProcessList(processes, 2)),
                                     is_console(STD_INPUT_HANDLE), is_console(STD_OUTPUT_HANDLE),
                                     is_console(STD_ERROR_HANDLE)))
        return;
    std::fflush(stdout);
    std::fputs("press enter to close this window", stdout);
    std::fflush(stdout);
    // A new Enter: what is left of the last line read, and keys typed ahead, do not count.
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    FlushConsoleInputBuffer(input);
    char c = 0;
    DWORD n = 0;
    while (ReadConsoleA(input, &c, 1, &n, nullptr) && n == 1 && c != '\n') {
    }
}

// A process whose threads are in more than one group of processors has no one mask, and is given
// none: it may use every processor there is.
int affinity_core_count() {
    DWORD_PTR process = 0, system = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0)
        return __builtin_popcountll(process);
    return static_cast<int>(std::thread::hardware_concurrency());
}
