// A stand-in for the program, for the tests of the runner that starts it: it writes a prompt every
// 50 ms, as many times as its argument says, or "forever"; with "silent" it waits for ever without
// a word, as a program that hangs.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

int main(int argc, char** argv) {
    const std::string how = argc > 1 ? argv[1] : "";
    const bool silent = how == "silent", endless = silent || how == "forever";
    const long prompts = endless ? 0 : std::atol(how.c_str());
    for (long n = 0; endless || n < prompts; ++n) {
        if (!silent) {
            std::fputs("black> ", stdout);
            std::fflush(stdout);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}
