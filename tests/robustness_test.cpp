// Whatever arrives on standard input, and whatever becomes of standard output, the program
// plays by the rules and ends cleanly.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "process.hpp"
#include "transcript.hpp"

namespace {

// Buffered, a failed write shows in the flush before a read; unbuffered, only in the stream's
// error flag.
TEST(Output, AFullDeviceStopsTheProgramWithAnError) {
    for (const bool unbuffered : {false, true}) {
        for (const char* input : {"1\n1\n", "0\n0\nf4\n", "3\n3\n"}) {
            const ProcessResult r = run_program_with_unwritable_output(input, unbuffered);
            EXPECT_EQ(r.status, 3) << input << " unbuffered " << unbuffered;
            EXPECT_EQ(r.err, "cannot write standard output\n")
                << input << " unbuffered " << unbuffered;
        }
    }
}

// Bytes of every kind: squares, blanks, line ends, CR, NUL, bytes above 127, colons.
std::string random_entries(std::mt19937& random) {
    static const std::string pieces[] = {"f4\n", "d3\n", "c5\n", "e6\n", "a1\n", "h8\n", " ",
                                         "\t",   "\n",   "\r\n", ":",    "q",    ":Q\n", "zz\n",
                                         "e3",   "f5\n", "c4\n", "d6\n", "b2\n", "g7\n"};
    std::string s;
    const int n = static_cast<int>(random() % 300);
    for (int i = 0; i < n; ++i) {
        switch (random() % 8) {
            case 0:  // a legal-looking square
                s += static_cast<char>('a' + random() % 8);
                s += static_cast<char>('1' + random() % 8);
                s += '\n';
                break;
            case 1:  // any byte at all
                s += static_cast<char>(random() % 256);
                break;
            case 2:  // now and then a very long line, each two bytes of it an entry
                if (random() % 16 == 0)
                    s +=
                        std::string(random() % 1500, static_cast<char>('a' + random() % 26)) + "\n";
                break;
            default:
                s += pieces[random() % std::size(pieces)];
        }
    }
    if (random() % 10 == 0) s += ":q\n";
    return s;
}

class RandomInput : public testing::TestWithParam<int> {};

// Seeded streams for each pair of levels: as many as the build says (tests/CMakeLists.txt:
// twenty natively, fewer where games are slow). Each pair's streams are dealt out to up to four
// tests, every parts_per_pair-th stream to each, so that a pair spreads over as many cores; the
// streams are the same whatever the deal.
#ifndef REVERSI_STREAMS_PER_PAIR
#define REVERSI_STREAMS_PER_PAIR 20
#endif
constexpr int parts_per_pair = REVERSI_STREAMS_PER_PAIR < 4 ? REVERSI_STREAMS_PER_PAIR : 4;
TEST_P(RandomInput, EveryStreamEndsCleanlyWithARightfulGame) {
    const int pair = GetParam() / parts_per_pair, part = GetParam() % parts_per_pair;
    const int black_level = pair / 4, white_level = pair % 4;
    std::mt19937 random(20261218u + static_cast<unsigned>(pair));
    for (int run = 0; run < REVERSI_STREAMS_PER_PAIR; ++run) {
        std::string input;
        switch (random() % 4) {
            case 0:  // the levels on lines of their own
                input = std::to_string(black_level) + "\n" + std::to_string(white_level) + "\n";
                break;
            case 1:  // with blanks in front
                input = " \t" + std::to_string(black_level) + "\n\n " + std::to_string(white_level);
                break;
            default:  // random bytes, levels and all
                break;
        }
        input += random_entries(random);
        input.resize(random() % 5 == 0 ? random() % (input.size() + 1) : input.size());
        if (run % parts_per_pair != part) continue;  // another part's stream
        const ProcessResult r = run_program(input, {.quiet_ms = 60000});
        ASSERT_FALSE(r.timed_out) << "run " << run;
        ASSERT_EQ(r.signal, 0) << "run " << run;
        const Transcript t = check_transcript(r.out, input);
        ASSERT_EQ(t.error, "") << "run " << run;
        if (r.status == 0) {
            EXPECT_EQ(r.err, "") << "run " << run;
            EXPECT_TRUE(t.ending == "result" || t.ending == "quit")
                << "run " << run << ": " << t.ending;
        } else {
            ASSERT_EQ(r.status, 2) << "run " << run << ": " << r.err;
            EXPECT_EQ(r.err, "input ended before the game did\n") << "run " << run;
            EXPECT_EQ(t.ending, "input ended") << "run " << run;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, RandomInput, testing::Range(0, 16 * parts_per_pair),
                         [](const testing::TestParamInfo<int>& info) {
                             const int pair = info.param / parts_per_pair;
                             return "black" + std::to_string(pair / 4) + "_white" +
                                    std::to_string(pair % 4) + "_part" +
                                    std::to_string(info.param % parts_per_pair);
                         });

}  // namespace
