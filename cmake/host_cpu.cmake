# Builds for the highest x86-64 level that the building machine runs, of v4 (AVX-512), v3 (AVX2,
# BMI2) and the baseline: the look-ahead's eight-position loops then run as wide vector code.
# REVERSI_HOST_CPU=OFF builds the baseline, which runs anywhere (and under valgrind).
option(REVERSI_HOST_CPU "Use the instruction set level of the building machine" ON)
set(REVERSI_ARCH_FLAGS "")
if(REVERSI_HOST_CPU AND CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64")
  set(probe ${CMAKE_BINARY_DIR}/host_cpu_probe.cpp)
  file(WRITE ${probe} [=[
int main() {
    __builtin_cpu_init();
    const bool v3 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi2") &&
                    __builtin_cpu_supports("popcnt") && __builtin_cpu_supports("abm");
    const bool v4 = v3 && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                    __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl");
    const bool counts = v4 && __builtin_cpu_supports("avx512vpopcntdq");
    return counts ? 5 : v4 ? 4 : v3 ? 3 : 1;
}
]=])
  try_run(level compiles ${CMAKE_BINARY_DIR}/host_cpu_probe SOURCES ${probe})
  if(compiles AND level EQUAL 5)
    set(REVERSI_ARCH_FLAGS -march=x86-64-v4 -mavx512vpopcntdq)  # and vector population counts
  elseif(compiles AND level EQUAL 4)
    set(REVERSI_ARCH_FLAGS -march=x86-64-v4)
  elseif(compiles AND level EQUAL 3)
    set(REVERSI_ARCH_FLAGS -march=x86-64-v3)
  endif()
endif()
message(STATUS "Instruction set flags: ${REVERSI_ARCH_FLAGS}")
