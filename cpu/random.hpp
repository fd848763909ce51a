// The program's one pseudo-random generator, yielding 0..32767. Tests may put a source of
// their own in its place to script the values a choice gets.
#pragma once

using RandomSource = int (*)();

void seed_random(unsigned seed);
int next_random();
// Returns the source in use before, so that a test can put it back.
RandomSource set_random_source(RandomSource source);

// An index 0..n-1: the product of two successive values, modulo n. Not uniform, by design.
int random_draw(int n);
