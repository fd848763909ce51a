#include "system.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#elif !defined(__wasi__)
#include <csignal>
#endif
#ifndef __wasi__
#include <thread>
#endif
#ifdef __linux__
#include <sched.h>
#endif

#ifndef __wasi__
namespace {

int hardware_threads() {
    const unsigned n = std::thread::hardware_concurrency();
    return n > 0 ? static_cast<int>(n) : 1;
}

}  // namespace
#endif

#ifdef _WIN32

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

int usable_cores() {
    DWORD_PTR process = 0, system = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0)
        return __builtin_popcountll(process);
    return hardware_threads();
}

#else

void prepare_standard_streams() {}

const char* system_help_switch() {
    return nullptr;
}

// A terminal window stays open after its program has ended.
void hold_own_console() {}

bool output_reader_gone(int error) {
    return error == EPIPE;
}

// SIGPIPE may have been inherited ignored, as some shells and servers hand it on. WebAssembly's
// system interface (WASI) has no signals: there the program ends with the status, as on Windows.
void end_for_gone_reader(int status) {
#ifndef __wasi__
    std::signal(SIGPIPE, SIG_DFL);
    std::raise(SIGPIPE);
#endif
    std::_Exit(status);
}

// WASI has no threads either: its build runs level 3 on the caller alone (cpu/CMakeLists.txt).
int usable_cores() {
#ifdef __wasi__
    return 1;
#else
#ifdef __linux__
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return CPU_COUNT(&set) > 0 ? CPU_COUNT(&set) : 1;
#endif
    return hardware_threads();
#endif
}

#endif
