// Preloaded into the program (LD_PRELOAD) to stop its clock: time() gives the seconds that
// REVERSI_FIXED_CLOCK holds, as if every run began at that moment, so that the generator's seed,
// which the program takes from the clock, is known to the test.
#include <cstdlib>
#include <ctime>

extern "C" std::time_t time(std::time_t* t) {
    const char* seconds = std::getenv("REVERSI_FIXED_CLOCK");
    const std::time_t now =
        seconds ? static_cast<std::time_t>(std::strtoll(seconds, nullptr, 10)) : 0;
    if (t) *t = now;
    return now;
}
