// A fixed suite of level-3 decisions, black to move, reached by seeded random play: the
// benchmark times them, and the tests check that every search gives the values written beside
// each, which the plain search gives at full depth.
#pragma once

struct SuitePosition {
    const char* name;
    const char* cells;   // 64 cells, a1 first, as the board holds them
    const char* values;  // each candidate's value at level 3's depth, in the order of its list
};

// clang-format off
inline constexpr SuitePosition search_suite[] = {
    {"opening-4a",   "nnnnnnnnnnnnnnnnnnnnnnnnnnnbwnnnnnbbbwnnnnnnwnwnnnnnnnnnnnnnnnnn",
     "39 36 40 39 37 44"},
    {"opening-4b",   "nnnnnnnnnnnnnnnnnnnnwnnnnnnbwbnnnnnwwbnnnnnnnnbnnnnnnnnnnnnnnnnn",
     "2147483647 43 40 40 41 44"},  // wins below
    {"middle-12",    "bbbnnnnnnbbbwnnnnnbbwwnnnnnbwnnnnnnwwnnnnnnnwnnnnnnnnnnnnnnnnnnn",
     "40 68 45 42 40 36 43"},
    {"middle-20",    "bbbwnnnnnbbwwbbnnnbwwwbnnnnwwwnnnnwwbnnnnnnnbbnnnnnnbnnnnnnnnnnn",
     "97 85 87 83 88 87 83"},
    {"middle-28",    "bbbbbnnwnbbbbbwnbnbwbwbnnbwbwbnnnwwwbbnnnbnnbbnnnnnnbnnnnnnnnnnn",
     "132 132 122 118 119 116 121 118"},
    {"middle-36a",   "bbbbbnwwwwwwwwwnbbbwwbbnnbbwwbbnnbbbwbnnbbbnwbnnnwnnwnnnnnnnwnnn",
     "49 70 60 71 60 105 93 70"},
    {"middle-36b",   "nnwnbnnnnnwnbnbnwwwwbbbbnwwwwbbnwbwwwwwwbbnbbbbnnnbbbbbnnnnnnnbw",
     "188 197 190 177 181 176 169 175"},
    {"endgame-44a",  "nbwnbbwnbnbwbbnnnwwbbbbnwwbwbbbnwwwwbwbwwwbwbwbnwnwnbbwbnwbnbnnw",
     "125 117 151 136 123 134 157"},
    {"endgame-44b",  "bbbbbbwwwwwwbbwnbbwbwbbnnwbwwbbnwwwwwbnnbbbwwbwnnwnbbbnnnnnbbbnn",
     "102 90 61 91 90 77 102 32 87 83"},
    {"endgame-44c",  "wnwwbnnnnwwnwnbnwbwwbwbbnbwwwbwbwbwwwwbbbbwwwwbbnnbwbwwnnnnbwnbw",
     "213 181 180 171 176 189 220 186 209"},
    {"passes-48a",   "nbbbbbwnbnbbbbwnbbbbwwwnwbbwwwwnwwbwbwwwwwbbbwwwwnwnbbwwnwbnbnnw",
     "117 142 125 97 120 116"},
    {"passes-48b",   "bbbbbbwwwwwwbbbnbbwbwbbbnwbwwbbnwwwwbbnnwwbbwbwnwwbbbwnnnnnbbbwn",
     "85 102 110 115 98 58 84 115"},
    {"passes-52",    "bbbbbbwwwwwwwwwwbbwbwbwbbbbwwwbnwbwwwbnbwwbbwwbnwwbbbbwnnnnbbbwn",
     "96 112 117 29 1 31 77"},
    {"wins-56",      "nbbbbbbbbwbbbbbnbwwbwwwwbwbwbbwwbwbwbwbwbwwbwbwwbbwwbbwwbbbnbbnw",
     "2147483647 2147483647 2147483647 2147483647"},
};
// clang-format on
