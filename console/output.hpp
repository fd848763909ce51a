// Standard output is buffered and written out before every read of standard input, so a prompt
// is on the console while the program waits. A write that fails stops the program.
#pragma once

void flush_output();
[[noreturn]] void end_process(int status);
