// The command line as people use it: --help and --version answer without a game, any other
// argument is refused. (With none the game starts as ever: program_test.cpp.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "example_game.hpp"
#include "process.hpp"

namespace {

TEST(Arguments, HelpAndVersionAnswerWithoutAGame) {
    std::vector<std::vector<std::string>> helps = {{"--help"}, {"-h"}, {"--help", "--version"}};
    if (tested_on_windows) helps.push_back({"/?"});  // Windows' own
    // The example game is waiting on standard input in every run, so a program that wrongly began
    // to play would show it in its output.
    const ProcessResult help = run_program_with_arguments({"--help"}, example_input);
    // rfind from position 0 can match only at the start, so this asks that the usage line come
    // first.
    EXPECT_EQ(help.out.rfind("usage: reversi [-h | --help | --version]\n", 0), 0u) << help.out;
    for (const char* says : {"no other arguments", "\n  3  the computer", ":q quits",
                             "\n  64   an argument", "man 6 reversi"})
        EXPECT_NE(help.out.find(says), std::string::npos) << says;
    // The pair --help --version must print the help alone, so the first of two accepted arguments
    // decides.
    for (const auto& arguments : helps) {
        const ProcessResult r = run_program_with_arguments(arguments, example_input);
        EXPECT_EQ(r.out, help.out) << arguments[0];
        EXPECT_EQ(r.err, "") << arguments[0];
        EXPECT_EQ(r.status, 0) << arguments[0];
    }
    const ProcessResult version = run_program_with_arguments({"--version"}, example_input);
    EXPECT_EQ(version.out,
              "reversi " REVERSI_VERSION "\nMIT License, Copyright (c) 2026 the reversi authors\n");
    EXPECT_EQ(version.err, "");
    EXPECT_EQ(version.status, 0);
}

TEST(Arguments, AnyOtherArgumentIsRefusedAndNoGameStarts) {
    struct Case {
        std::vector<std::string> arguments;
        // With --help x this is x: an accepted argument in front does not save a wrong one behind
        // it, and no help is printed.
        std::string named;  // the first argument the program does not take
    };
    // The near misses rule out matching by prefix (--hel, --helpme, --help=), by ignored case
    // (--HELP) and by bundled letters (-hh). An empty argument is refused too, and quoted as ''.
    std::vector<Case> cases = {
        {{"-l", "3"}, "-l"}, {{"--level=3"}, "--level=3"},   {{"3"}, "3"},
        {{""}, ""},          {{"--help", "x"}, "x"},         {{"--HELP"}, "--HELP"},
        {{"-"}, "-"},        {{"--helpme"}, "--helpme"},     {{"--hel"}, "--hel"},
        {{"-hh"}, "-hh"},    {{"--version2"}, "--version2"}, {{"--help="}, "--help="}};
    // Accepted as help on Windows, so it counts as unknown only elsewhere.
    if (!tested_on_windows) cases.push_back({{"/?"}, "/?"});
    for (const Case& c : cases) {
        const ProcessResult r = run_program_with_arguments(c.arguments, example_input);
        EXPECT_EQ(r.out, "") << c.named;
        EXPECT_EQ(r.err, "reversi: unknown argument '" + c.named + "' (try reversi --help)\n");
        EXPECT_EQ(r.status, 64) << c.named;
    }
}

}  // namespace
