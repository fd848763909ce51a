// A fixed suite of level-3 decisions, black to move, reached by seeded random play: the
// benchmark times them and the tests check that the packed search gives the same values.
#pragma once

struct SuitePosition {
    const char* name;
    const char* cells;  // 64 cells, a1 first, as the board holds them
};

// clang-format off
inline constexpr SuitePosition search_suite[] = {
    {"opening-4a",   "nnnnnnnnnnnnnnnnnnnnnnnnnnnbwnnnnnbbbwnnnnnnwnwnnnnnnnnnnnnnnnnn"},
    {"opening-4b",   "nnnnnnnnnnnnnnnnnnnnwnnnnnnbwbnnnnnwwbnnnnnnnnbnnnnnnnnnnnnnnnnn"},  // wins below
    {"middle-12",    "bbbnnnnnnbbbwnnnnnbbwwnnnnnbwnnnnnnwwnnnnnnnwnnnnnnnnnnnnnnnnnnn"},
    {"middle-20",    "bbbwnnnnnbbwwbbnnnbwwwbnnnnwwwnnnnwwbnnnnnnnbbnnnnnnbnnnnnnnnnnn"},
    {"middle-28",    "bbbbbnnwnbbbbbwnbnbwbwbnnbwbwbnnnwwwbbnnnbnnbbnnnnnnbnnnnnnnnnnn"},
    {"middle-36a",   "bbbbbnwwwwwwwwwnbbbwwbbnnbbwwbbnnbbbwbnnbbbnwbnnnwnnwnnnnnnnwnnn"},
    {"middle-36b",   "nnwnbnnnnnwnbnbnwwwwbbbbnwwwwbbnwbwwwwwwbbnbbbbnnnbbbbbnnnnnnnbw"},
    {"endgame-44a",  "nbwnbbwnbnbwbbnnnwwbbbbnwwbwbbbnwwwwbwbwwwbwbwbnwnwnbbwbnwbnbnnw"},
    {"endgame-44b",  "bbbbbbwwwwwwbbwnbbwbwbbnnwbwwbbnwwwwwbnnbbbwwbwnnwnbbbnnnnnbbbnn"},
    {"endgame-44c",  "wnwwbnnnnwwnwnbnwbwwbwbbnbwwwbwbwbwwwwbbbbwwwwbbnnbwbwwnnnnbwnbw"},
    {"passes-48a",   "nbbbbbwnbnbbbbwnbbbbwwwnwbbwwwwnwwbwbwwwwwbbbwwwwnwnbbwwnwbnbnnw"},
    {"passes-48b",   "bbbbbbwwwwwwbbbnbbwbwbbbnwbwwbbnwwwwbbnnwwbbwbwnwwbbbwnnnnnbbbwn"},
    {"passes-52",    "bbbbbbwwwwwwwwwwbbwbwbwbbbbwwwbnwbwwwbnbwwbbwwbnwwbbbbwnnnnbbbwn"},
    {"wins-56",      "nbbbbbbbbwbbbbbnbwwbwwwwbwbwbbwwbwbwbwbwbwwbwbwwbbwwbbwwbbbnbbnw"},
};
// clang-format on
