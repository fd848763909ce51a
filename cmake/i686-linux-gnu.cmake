# 32-bit x86 Linux with g++-i686-linux-gnu. An x86-64 processor runs its programs natively: the
# tests start them through the cross libraries' own dynamic loader, which finds its libraries
# there too.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(triple i686-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR ${sysroot}/lib/ld-linux.so.2 --library-path ${sysroot}/lib)
set(REVERSI_RUNS_NATIVELY ON)  # at native speed, though through the loader
