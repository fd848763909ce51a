# Builds for x86-64-v3 (AVX2, BMI2, POPCNT, LZCNT) when the machine that builds can run it, so
# the look-ahead uses the vector move generator; elsewhere the portable code is built.
option(REVERSI_HOST_CPU "Use the instruction set level of the building machine when it has x86-64-v3" ON)
set(REVERSI_ARCH_FLAGS "")
if(REVERSI_HOST_CPU AND CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64")
  set(probe ${CMAKE_BINARY_DIR}/host_cpu_probe.cpp)
  file(WRITE ${probe} "int main() { __builtin_cpu_init(); return __builtin_cpu_supports(\"avx2\") && __builtin_cpu_supports(\"bmi2\") && __builtin_cpu_supports(\"popcnt\") && __builtin_cpu_supports(\"abm\") ? 0 : 1; }\n")
  try_run(run_result compile_result ${CMAKE_BINARY_DIR}/host_cpu_probe SOURCES ${probe})
  if(compile_result AND run_result EQUAL 0)
    set(REVERSI_ARCH_FLAGS -march=x86-64-v3)
  endif()
endif()
message(STATUS "Instruction set flags: ${REVERSI_ARCH_FLAGS}")
