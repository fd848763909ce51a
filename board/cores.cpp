// The cores level 3 may use, decided alike on every system from what the system layer says of the
// process's affinity and from the build's switch, REVERSI_THREADS (0 or 1, from board/CMakeLists.txt):
// a build without threads runs level 3 on the caller alone, on one core however many there are.
#include "system.hpp"

// A build that does not say whether it has threads does not compile, rather than be taken as one
// without.
constexpr bool build_has_threads = REVERSI_THREADS;

int usable_cores() {
    if (!build_has_threads) return 1;
    const int cores = affinity_core_count();
    return cores > 0 ? cores : 1;
}
