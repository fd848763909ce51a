// Reading the players' answers from standard input, one character at a time.
#pragma once

// What read_move gives besides a square 0..63.
inline constexpr int move_unreadable = 64;  // in no move list, so never legal
inline constexpr int move_quit = -1;        // the quit command ":q"
inline constexpr int move_input_ended = -2;

int input_level(const char* name);
int read_move();
