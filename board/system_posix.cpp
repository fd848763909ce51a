// The system layer on POSIX systems (Linux on every processor), and on WebAssembly's system
// interface (WASI), which is POSIX less its signals and, in a build without threads, its cores.
// (system_windows.cpp is Windows'.)
#include <cerrno>
#include <cstdlib>

#include "system.hpp"
#ifndef __wasi__
#include <csignal>
#endif
#ifdef __linux__
#include <sched.h>
#endif

// Bytes go through as they are, in both directions: a CR read from a pipe is a character.
void prepare_standard_streams() {}

const char* system_help_switch() {
    return nullptr;
}

// A terminal window stays open after its program has ended.
void hold_own_console() {}

bool output_reader_gone(int error) {
    return error == EPIPE;
}

// SIGPIPE may have been inherited ignored, as some shells and servers hand it on. WASI has no
// signals: there the program ends with the status, as on Windows.
void end_for_gone_reader(int status) {
#ifndef __wasi__
    std::signal(SIGPIPE, SIG_DFL);
    std::raise(SIGPIPE);
#endif
    std::_Exit(status);
}

// WASI has no affinity, nor, in a build without threads, more than the one core.
int affinity_core_count() {
#ifdef __linux__
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
#endif
    return 0;
}
