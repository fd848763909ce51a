// The system layer and the cores' count built without threads (REVERSI_THREADS 0, as for
// WebAssembly): on any system, and on a machine of many cores, level 3 has one.
#include <gtest/gtest.h>

#include "board/system.hpp"

namespace {

TEST(ThreadsSwitch, ABuildWithoutThreadsHasOneCoreForLevelThree) {
    if (affinity_core_count() < 2) GTEST_SKIP() << "this process may run on one core only";
    EXPECT_EQ(usable_cores(), 1);
}

}  // namespace
