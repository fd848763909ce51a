// What differs between the systems the program runs on, kept in this one place: the rest of
// the program asks these functions and never which system it is on.
#pragma once

// Standard output is written byte for byte as the program gives it, with LF line ends on every
// system, while standard input is read as text: a line typed at the console ends in the single
// character LF wherever it was typed. Called once, before anything is read or written.
void prepare_standard_streams();

// Whether a failed write of standard output, which left `error` in errno, was a write to a pipe
// whose reader has gone away.
bool output_reader_gone(int error);

// Ends the program as a write to a pipe without a reader ends programs on this system: by
// SIGPIPE where there is one, otherwise silently with `status`.
[[noreturn]] void end_for_gone_reader(int status);

// The system's own way to ask a program for help besides --help and -h: "/?" on Windows, none
// (null) elsewhere.
const char* system_help_switch();

// A program started with a console window of its own (from Windows' Explorer, a shortcut or the
// Run box) has that window closed by the system the moment it ends, before anyone can read its
// last lines. It is that case when the program is the only process of its console and all three
// standard streams are the console: started from a shell the shell shares the console, and a
// stream that is a pipe or a file means a script is reading or writing.
constexpr bool console_closes_with_program(int processes_on_console, bool input_is_console,
                                           bool output_is_console, bool error_is_console) {
    return processes_on_console == 1 && input_is_console && output_is_console && error_is_console;
}

// Where the console closes with the program, asks on it for Enter and waits for it, so that the
// end of a game stays readable; elsewhere does nothing. Called once the last words are written.
void hold_own_console();

// The cores this process may run on (its CPU affinity), or 0 where the system does not say.
int affinity_core_count();

// The cores level 3 may use: the affinity's, at least 1; 1 in a build without threads, on every
// system alike (board/cores.cpp).
int usable_cores();

// Whether std::atomic's wait and notify are the kernel's wait on an address (Linux's futex),
// which checks the word and sleeps in one step, so that no notify can be lost. Other standard
// libraries build them from a shared mutex and condition variable and can miss a notify that
// comes between the waiter's look at the word and its sleep.
inline constexpr bool atomic_wait_is_kernel_wait =
#ifdef __linux__
    true;
#else
    false;
#endif

// A hint to the processor that this thread waits on memory that another core will write.
inline void relax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}
