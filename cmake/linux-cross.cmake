# Cross build for Linux on another processor with Debian's cross compiler for `triple`, which the
# toolchain file of that processor sets before it includes this one; the cross libraries are the
# root of every search.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${triple}-gcc)
set(CMAKE_CXX_COMPILER ${triple}-g++)
set(sysroot /usr/${triple})
set(CMAKE_FIND_ROOT_PATH ${sysroot})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# With `qemu` set, the tests run under that emulator. Where Debian's own libraries for the
# processor are installed beside the machine's (multiarch: the Debian package's dependencies are
# read from them), the program runs on those, loader and all; otherwise on the cross compiler's.
# Never a mix: with the cross libraries as its prefix, qemu would start the cross loader, which
# would still find the multiarch libraries through the machine's library cache.
if(qemu)
  if(EXISTS ${loader})
    set(CMAKE_CROSSCOMPILING_EMULATOR ${qemu})
  else()
    set(CMAKE_CROSSCOMPILING_EMULATOR ${qemu} -L ${sysroot})
  endif()
endif()
