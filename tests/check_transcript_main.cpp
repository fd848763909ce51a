// The transcript checker as a command, for outputs saved elsewhere (a game played in the browser
// page): reversi_check_transcript OUTPUT_FILE INPUT_FILE. Says what is wrong, or what the game
// came to, and exits with 1 or 0.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "transcript.hpp"

namespace {

bool read_file(const char* path, std::string& into) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream read;
    read << file.rdbuf();
    into = read.str();
    return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
    std::string out, input;
    if (argc != 3 || !read_file(argv[1], out) || !read_file(argv[2], input)) {
        std::fputs("usage: reversi_check_transcript OUTPUT_FILE INPUT_FILE\n", stderr);
        return 2;
    }
    const Transcript t = check_transcript(out, input);
    if (!t.error.empty()) {
        std::printf("%s\n", t.error.c_str());
        return 1;
    }
    std::printf("a rightful game: %d moves, ended by %s\n", t.moves, t.ending.c_str());
    return 0;
}
