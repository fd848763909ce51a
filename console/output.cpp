#include "output.hpp"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {

// A reader that went away (a closed pipe) ends the program silently, as a broken pipe would
// kill it; any other failure is said on standard error, since a lost game must not look won.
[[noreturn]] void output_failed(int error) {
    if (error == EPIPE) {
        std::signal(SIGPIPE, SIG_DFL);
        std::raise(SIGPIPE);
    }
    std::fputs("cannot write standard output\n", stderr);
    _exit(status_output_failed);  // exit() would try the same failing write again
}

}  // namespace

void flush_output() {
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) output_failed(errno);
}

void end_process(int status) {
    flush_output();
    std::exit(status);
}
