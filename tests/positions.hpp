// Hand-checked positions for the computer player's tests; black is to move in each.
#pragma once

// Black's candidates are f6 (41) and g6 (42); f6 ends the game won by black.
inline constexpr const char* black_wins_at_f6 =
    "b b b b b b b ."
    "b b b b b b . b"
    "w b b b w b b b"
    "b b b b b b b b"
    "b b b b b b b b"
    "b . . b b b b b"
    "w w b b b b b b"
    "b b b w b b b b";

// Black's candidates are c2 (10) and b4 (25); both end the game won by white.
inline constexpr const char* black_loses_everywhere =
    "w b w w w w w w"
    "b w . w w w w w"
    "w w w w w b b w"
    "b . w w w w w w"
    "w w w w w w b w"
    "w w w w w w w w"
    "w w w w w w w w"
    "w w w w w w w w";

// Black's one candidate, g3 (22), ends the game drawn 31 to 31; a1 and b1 stay empty.
inline constexpr const char* black_draws_at_g3 =
    ". . w w w w w w"
    "b w b w b b b b"
    "b w w b b w . b"
    "b w w w b b w b"
    "b w b w w b b w"
    "b w b w w w b w"
    "b w w b w b w b"
    "b w b w w b w w";

// Black's candidates are c5 (34) and e5 (36). After c5 the game goes on, and white has a reply
// that ends it won by white.
inline constexpr const char* white_wins_after_c5 =
    "w w w w w w w w"
    "w w w . w w w w"
    "w w w w w . . w"
    "w w . w w w w w"
    ". w . w . w w ."
    "w . w w . . . ."
    "w w b w w w w w"
    "w w w . w w w .";

// Black's candidates are b1 (1), f4 (29) and g8 (62). After f4 white has no square and passes.
inline constexpr const char* white_passes_after_f4 =
    "b . w . w w w w"
    "w w w w w w w w"
    "w w w w w w b w"
    "w b w w w . w w"
    "w w b w w w w w"
    "w w w w . w w w"
    "w w w w w . w w"
    "w w w . w w . w";
