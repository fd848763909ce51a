// Values that a correct game never produces end the process with a message on standard error.
#pragma once

[[noreturn, gnu::format(printf, 2, 3)]] void internal_error(int status, const char* format, ...);
