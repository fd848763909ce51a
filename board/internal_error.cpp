/*
 * Formats the message, holds a console that would close with the program, then exits with status.
 */
#include "internal_error.hpp"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "board/system.hpp"

void internal_error(int status, const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    hold_own_console();
    std::exit(status);
}
