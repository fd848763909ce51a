// Replays what the program wrote against the rules: every board as it should stand, every
// announced move legal for the side to move, every hint and prompt right, the result as the
// final board has it.
#pragma once

#include <string>

struct Transcript {
    std::string error;      // empty when the output is a correct game so far
    bool finished = false;  // ended with the result line
    int moves = 0;          // moves announced
    std::string ending;     // "result", "quit or end of input", "input ended"
};

// out is the whole standard output, from the first level prompt on.
Transcript check_transcript(const std::string& out);
