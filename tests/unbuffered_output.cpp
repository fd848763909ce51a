// Preloaded into the program (LD_PRELOAD) to run it with its standard output unbuffered, as
// `stdbuf -o0` does and as test harnesses often start programs: every write goes out at once,
// so a failed one is seen only in the stream's error flag, never in a flush that fails.
#include <cstdio>

[[gnu::constructor]] static void unbuffer_standard_output() {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
}
