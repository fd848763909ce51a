/*
 * Prepares the streams before any output, then either ends with the arguments' answer or starts a
 * clock-seeded game.
 */
#include <ctime>

#include "board/system.hpp"
#include "console/arguments.hpp"
#include "console/driver.hpp"
#include "console/output.hpp"

int main(int argc, char** argv) {
    prepare_standard_streams();
    const int answered = answer_arguments(argc, argv);
    if (answered != play_the_game) end_process(answered);
    start_game(static_cast<unsigned>(std::time(nullptr)));
}
