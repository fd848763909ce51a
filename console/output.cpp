#include "output.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "board/exit_status.hpp"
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

// Unbuffered, a write fails where it is made and only leaves the stream's error flag: errno then
// still holds that write's error (a write into a stream in error is tried, and fails, again), and
// must not be cleared, or a reader gone away would read as a failed device.
void flush_output() {
    if (!std::ferror(stdout)) errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) output_failed(errno);
}

void end_process(int status) {
    flush_output();
    std::exit(status);
}
