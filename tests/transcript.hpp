// Replays what the program wrote against the rules and against what it was given to read:
// every board as it should stand, the levels the entries name, every hint and prompt right,
// every human entry answered as the square (or the quit command) it names, every computer move
// legal, the result as the final board has it.
#pragma once

#include <string>

struct Transcript {
    std::string error;      // empty when the output is a correct game so far
    bool finished = false;  // ended with the result line
    int moves = 0;          // moves announced
    std::string ending;     // "result", "quit", "input ended", or "cut short" (output that
                            // stops before the entries say it should)
};

// out is the whole standard output, from the first level prompt on; input is every byte that
// was written to standard input.
Transcript check_transcript(const std::string& out, const std::string& input);
