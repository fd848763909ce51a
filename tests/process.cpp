#include "process.hpp"

#include <cstdlib>
#include <sstream>

const std::vector<char*>& program_command() {
    static std::vector<std::string> words = [] {
        std::vector<std::string> out;
        const char* runner = std::getenv("REVERSI_RUNNER");
        std::istringstream split(runner ? runner : REVERSI_EMULATOR);
        for (std::string word; split >> word;) out.push_back(word);
        const char* program = std::getenv("REVERSI_PROGRAM");
        out.push_back(program && *program ? program : REVERSI_PATH);
        return out;
    }();
    static const std::vector<char*> argv = [] {
        std::vector<char*> out;
        for (std::string& w : words) out.push_back(w.data());
        out.push_back(nullptr);
        return out;
    }();
    return argv;
}

int timeout_scale() {
    return REVERSI_TIMEOUT_SCALE * (std::getenv("REVERSI_RUNNER") ? 10 : 1);
}
