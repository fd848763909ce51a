// Plays a whole game with the fuzzer's bytes as standard input, at the levels they choose.
// The game ends the process when it is over; here that exit jumps back to the fuzzer instead
// (the link wraps exit), and any end but a finished game, :q or exhausted input is a fault.
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "board/exit_status.hpp"
#include "console/driver.hpp"

namespace {
std::jmp_buf back;
bool playing = false;
}  // namespace

extern "C" [[noreturn]] void __real_exit(int status);

extern "C" [[noreturn]] void __wrap_exit(int status) {
    if (playing) std::longjmp(back, (status & 0xff) + 1);  // the game holds nothing to destroy
    __real_exit(status);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = std::freopen("/dev/null", "w", stdout) != nullptr;
    (void)quiet;
    static char none[1];
    std::FILE* input =
        size ? fmemopen(const_cast<std::uint8_t*>(data), size, "r") : fmemopen(none, 1, "r");
    if (!size) std::fgetc(input);  // an empty stream: at its end from the start
    std::FILE* const saved = stdin;
    stdin = input;
    playing = true;
    const int code = setjmp(back);
    if (code == 0) start_game(0);
    playing = false;
    stdin = saved;
    std::fclose(input);
    const int status = code - 1;
    if (status != status_success && status != status_input_ended) {
        std::fprintf(stderr, "game ended with status %d\n", status);
        std::abort();
    }
    return 0;
}
