// The texts of a game between two humans, and the example game: black plays f4, white enters zz,
// which is no square, and quits at the next prompt.
#pragma once

#include <string>

inline const std::string prompts =
    "input black ai level(0 is human).> input white ai level(0 is human).> ";
inline const std::string humans = prompts + "\nblack=0,white=0\n";
inline const std::string start_board =
    "  a b c d e f g h\n"
    "1 n n n n n n n n\n"
    "2 n n n n n n n n\n"
    "3 n n n n n n n n\n"
    "4 n n n b w n n n\n"
    "5 n n n w b n n n\n"
    "6 n n n n n n n n\n"
    "7 n n n n n n n n\n"
    "8 n n n n n n n n\n";
inline const std::string black_hint = "you can put e3 f4 c5 d6 \nblack> ";
inline const std::string board_after_f4 =
    "  a b c d e f g h\n"
    "1 n n n n n n n n\n"
    "2 n n n n n n n n\n"
    "3 n n n n n n n n\n"
    "4 n n n b b b n n\n"
    "5 n n n w b n n n\n"
    "6 n n n n n n n n\n"
    "7 n n n n n n n n\n"
    "8 n n n n n n n n\n";
inline const std::string white_hint = "you can put d3 f3 f5 \nwihte> ";

inline const std::string example_input = "0\n0\nf4\nzz\n:q\n";
inline const std::string example_output = humans + start_board + black_hint + "you put f4.\n" +
                                          board_after_f4 + white_hint + "can't put64\n" +
                                          board_after_f4 + white_hint;
