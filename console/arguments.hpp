// The command line: with no arguments the program plays; --help and --version are answered
// instead of a game; any other argument is refused.
#pragma once

// What answer_arguments gives when the program is to play.
inline constexpr int play_the_game = -1;

// Answers the arguments and gives the status to end with, or play_the_game when there are none.
int answer_arguments(int argc, const char* const* argv);
