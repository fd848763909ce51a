#include "input.hpp"

#include <cstdio>

#include "console/output.hpp"

namespace {

// Whatever was written is on the console before the program waits for an answer.
int read_char() {
    flush_output();
    return std::getchar();
}

bool is_blank(int c) {
    return c == '\t' || c == '\n' || c == ' ';
}

int read_non_blank() {
    int c = read_char();
    while (is_blank(c)) c = read_char();
    return c;
}

}  // namespace

// One character decides; the rest of the line stays for the next read.
int input_level(const char* name) {
    std::printf("input %s ai level(0 is human).> ", name);
    const int c = read_non_blank();
    return c >= '0' && c <= '3' ? c - '0' : 0;
}

// Two characters make an entry: a column letter and a row digit, or ":q".
int read_move() {
    const int first = read_non_blank();
    if (first == EOF) return move_input_ended;
    const int second = read_char();
    if (first >= 'a' && first <= 'h' && second >= '1' && second <= '8')
        return (second - '1') * 8 + (first - 'a');
    if (first == ':' && second == 'q') return move_quit;
    return move_unreadable;
}
