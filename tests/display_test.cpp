/*
 * Pins what the display functions write, byte for byte, spelling and trailing blanks included.
 * Each test diverts standard output, calls one function and compares the captured text; where a
 * bad colour or result is passed, standard error is captured as well, to show which stream gets
 * what.
 */
#include "console/display.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "board/rules.hpp"
#include "example_game.hpp"

namespace {

using testing::internal::CaptureStderr;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStderr;
using testing::internal::GetCapturedStdout;

// Takes a plain function pointer, so the lambdas passed in cannot capture: each builds its own
// board or list.
std::string stdout_of(void (*write)()) {
    CaptureStdout();
    write();
    std::fflush(stdout);
    return GetCapturedStdout();
}

TEST(Display, StartingBoard) {
    EXPECT_EQ(stdout_of([] {
                  Board board;
                  init_board(board);
                  print_board(board);
              }),
              start_board);
}

TEST(Display, HintLineAndPrompts) {
    // A square's index is row * 8 + column, from 0: 20 = 2 * 8 + 4 is column e, row 3, printed as
    // e3.
    EXPECT_EQ(stdout_of([] {
                  const MoveList list = {20, 29, 34, 43, list_end};
                  print_hint(list, black);
              }),
              "you can put e3 f4 c5 d6 \nblack> ");
    EXPECT_EQ(stdout_of([] {
                  const MoveList list = {63, list_end};
                  print_hint(list, white);
              }),
              "you can put h8 \nwihte> ");
}

TEST(Display, HintForNoColourWritesTheLineAndAnErrorButNoPrompt) {
    CaptureStderr();
    EXPECT_EQ(stdout_of([] {
                  const MoveList list = {0, 7, list_end};
                  print_hint(list, 'x');
              }),
              "you can put a1 h1 \n");
    EXPECT_EQ(GetCapturedStderr(), "error in print_hint.turn=x");
}

// 7 and 56 are h1 and a8, so swapped rows and columns would show.
TEST(Display, Announcements) {
    struct Case {
        int pos;
        const char* line;
    };
    for (const Case& c :
         {Case{0, "you put a1.\n"}, Case{7, "you put h1.\n"}, Case{56, "you put a8.\n"},
          Case{63, "you put h8.\n"}, Case{29, "you put f4.\n"}}) {
        // Captured by hand because the call needs c, which a lambda for stdout_of could not carry.
        CaptureStdout();
        print_put(c.pos);
        std::fflush(stdout);
        EXPECT_EQ(GetCapturedStdout(), c.line);
    }
}

TEST(Display, Results) {
    struct Case {
        char result;
        const char* out;
        std::string err;
    };
    // The last message holds a zero byte, at which a string built from the bare literal would end;
    // the length 25 counts 23 characters, the zero and the newline.
    const Case cases[] = {{'w', "white won\n", ""},
                          {'b', "black won\n", ""},
                          {'d', "drow\n", ""},
                          {'x', "", "error in print_end.win=x\n"},
                          {'\0', "", std::string("error in print_end.win=\0\n", 25)}};
    for (const Case& c : cases) {
        CaptureStdout();
        CaptureStderr();
        print_end(c.result);
        std::fflush(stdout);
        EXPECT_EQ(GetCapturedStdout(), c.out);
        EXPECT_EQ(GetCapturedStderr(), c.err);
    }
}

}  // namespace
