# Big-endian 64-bit Linux (IBM Z) with g++-s390x-linux-gnu; the tests run under qemu-s390x.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(triple s390x-linux-gnu)
set(qemu qemu-s390x)
set(loader /lib/ld64.so.1)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
