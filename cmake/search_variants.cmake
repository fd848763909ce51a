# The instruction sets the look-ahead is compiled for besides the baseline; the program chooses
# among them as it starts, by what the running processor supports. Other processors than
# x86-64 get the portable code alone. A shorter list builds fewer variants, for testing.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64)$")
  set(default_variants x86-64-v4-vpopcntdq x86-64-v4 x86-64-v3)
else()
  set(default_variants "")
endif()
set(REVERSI_VARIANTS "${default_variants}" CACHE STRING
    "Instruction sets the look-ahead is compiled for besides the baseline, of
     x86-64-v4-vpopcntdq;x86-64-v4;x86-64-v3")
message(STATUS "Look-ahead variants: ${REVERSI_VARIANTS} baseline")
