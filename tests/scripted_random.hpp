// Scripts the values of the pseudo-random generator for one test, and counts what was taken.
#pragma once

#include <vector>

#include "cpu/random.hpp"

class ScriptedRandom {
  public:
    explicit ScriptedRandom(std::vector<int> values) {
        script() = std::move(values);
        taken() = 0;
        previous_ = set_random_source(next);
    }
    ~ScriptedRandom() { set_random_source(previous_); }
    ScriptedRandom(const ScriptedRandom&) = delete;
    ScriptedRandom& operator=(const ScriptedRandom&) = delete;

    int taken_count() const { return taken(); }

  private:
    static std::vector<int>& script() {
        static std::vector<int> values;
        return values;
    }
    static int& taken() {
        static int n = 0;
        return n;
    }
    // Past the end of the script the values repeat from its start.
    static int next() {
        const std::vector<int>& v = script();
        const int value = v.empty() ? 0 : v[static_cast<std::size_t>(taken()) % v.size()];
        ++taken();
        return value;
    }
    RandomSource previous_;
};
