#include "output.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "board/system.hpp"

namespace {

// A reader that went away (a closed pipe) ends the program silently, as a broken pipe would
// end it; any other failure is said on standard error, since a lost game must not look won.
[[noreturn]] void output_failed(int error) {
    if (output_reader_gone(error)) end_for_gone_reader(status_output_failed);
    std::fputs("cannot write standard output\n", stderr);
    std::_Exit(status_output_failed);  // exit() would try the same failing write again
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
