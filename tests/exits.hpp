// A test of how the process ends runs its statement in a child process (a death test). Where
// GoogleTest has no death tests (WebAssembly, which cannot start a process), such a test is
// reported skipped rather than passed.
#pragma once

#include <gtest/gtest.h>

#if !defined(GTEST_HAS_DEATH_TEST) || !GTEST_HAS_DEATH_TEST  // (GoogleTest leaves it undefined there)
#define EXPECT_EXIT(statement, predicate, regex) \
    if (false) {                                 \
        statement;                               \
    }                                            \
    GTEST_SKIP() << "no death tests on this system"
#endif
