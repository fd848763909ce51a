/*
 * Decides from the command line whether a game is played or the program ends at once. The
 * arguments are all checked before anything goes to standard output, so one unknown argument
 * yields only the complaint and status_usage. Answers are left in stdout's buffer, which
 * end_process writes out once main has the status.
 */
#include "arguments.hpp"

#include <cstdio>
#include <cstring>

#include "board/exit_status.hpp"
#include "board/system.hpp"

namespace {

constexpr const char* usage =
    "usage: reversi [-h | --help | --version]\n"
    "\n"
    "Reversi on an 8x8 board at the console, for two sides, black and white. The\n"
    "program takes no other arguments: it asks for black's level, then white's,\n"
    "and plays the game on the standard streams.\n"
    "\n"
    "levels:\n"
    "  0  a person at the keyboard (any other answer than 1, 2 or 3 too)\n"
    "  1  the computer, a random legal square\n"
    "  2  the computer, the best square one move ahead\n"
    "  3  the computer, the best square of a six-move look-ahead\n"
    "\n"
    "At a move prompt type a square, a1 (top left) to h8 (bottom right), and\n"
    "Enter; :q quits.\n"
    "\n"
    "exit status:\n";
constexpr const char* usage_end = "\nThe manual: man 6 reversi, and the README.\n";

void print_usage() {
    std::fputs(usage, stdout);
    for (const ExitStatus& s : exit_statuses) std::printf("  %-4d %s\n", s.status, s.meaning);
    std::fputs(usage_end, stdout);
}

bool is_help(const char* argument) {
    // Null where the system has no switch of its own, and strcmp must not be given null.
    const char* system_switch = system_help_switch();
    return std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0 ||
           (system_switch && std::strcmp(argument, system_switch) == 0);
}

bool is_version(const char* argument) {
    return std::strcmp(argument, "--version") == 0;
}

}  // namespace

// Every argument must be one the program takes; the first of them is answered.
int answer_arguments(int argc, const char* const* argv) {
    // A process can be started with argc 0: it plays too, and argv[1] below is not read.
    if (argc <= 1) return play_the_game;
    for (int i = 1; i < argc; ++i) {
        if (!is_help(argv[i]) && !is_version(argv[i])) {
            std::fprintf(stderr, "reversi: unknown argument '%s' (try reversi --help)\n", argv[i]);
            return status_usage;
        }
    }
    // Every argument has passed the check, so a first one that is not help is --version:
    // "--version --help" prints the version.
    if (is_help(argv[1]))
        print_usage();
    else
        std::printf("reversi %s\nMIT License, Copyright (c) 2026 the reversi authors\n",
                    REVERSI_VERSION);
    return status_success;
}
