#include "random.hpp"

#include <cstdint>

namespace {

std::uint32_t state = 1;

// A linear congruential generator; its bits 16..30 are the value.
int congruential() {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 16) & 0x7fff);
}

RandomSource source = congruential;

}  // namespace

void seed_random(unsigned seed) {
    state = seed;
}

int next_random() {
    return source();
}

RandomSource set_random_source(RandomSource replacement) {
    const RandomSource previous = source;
    source = replacement;
    return previous;
}

// Two values of 15 bits multiply to at most 32767 * 32767, inside a signed 32-bit integer.
int random_draw(int n) {
    const std::int32_t r1 = next_random();
    const std::int32_t r2 = next_random();
    return (r1 * r2) % n;
}
