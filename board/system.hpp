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

// The cores this process may run on (its CPU affinity), at least 1.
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
