// The packed rules and the search are compiled once for each instruction set the program carries
// (cpu/search_variants). Each compilation puts its inline code in a namespace of its own, so the
// linker never takes an AVX-512 copy of a function for code that must run on any processor.
#pragma once

#ifndef REVERSI_ISA
#define REVERSI_ISA baseline
#endif
