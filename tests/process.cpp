/*
 * Turns each way of running the program under test into a Run and hands it to run_process, which
 * each system's file defines. The run_program functions start from program_run, which joins the
 * shared command, the arguments and the input, and then set only the fields in which they differ.
 * The command is built on first use and kept, so later changes to the environment do not reach it.
 * HangWatch keeps the time for the loop in run_process, which reports its byte count before each
 * wait.
 */
#include "process.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "process_system.hpp"

const std::vector<char*>& program_command() {
    // Static because argv below holds pointers into these strings: they must outlive it and stay
    // unchanged.
    static std::vector<std::string> words = [] {
        std::vector<std::string> out;
        const char* runner = std::getenv("REVERSI_RUNNER");
        // Split at whitespace with no regard for quotes, so "qemu-x -L /lib" gives three words;
        // the program's path is pushed whole and may contain spaces.
        std::istringstream split(runner ? runner : REVERSI_EMULATOR);
        for (std::string word; split >> word;) out.push_back(word);
        const char* program = std::getenv("REVERSI_PROGRAM");
        out.push_back(program && *program ? program : REVERSI_PATH);
        return out;
    }();
    static const std::vector<char*> argv = [] {
        std::vector<char*> out;
        for (std::string& w : words) out.push_back(w.data());
        out.push_back(nullptr);
        return out;
    }();
    return argv;
}

int timeout_scale() {
    return REVERSI_TIMEOUT_SCALE * (std::getenv("REVERSI_RUNNER") ? 10 : 1);
}

// Silence is counted from construction until the first byte arrives. last_read_ copies start_, so
// start_ must stay declared before it.
HangWatch::HangWatch(const Limits& limits)
    : quiet_(limits.quiet_ms * timeout_scale()),
      whole_(limits.whole_ms * timeout_scale()),
      start_(Clock::now()),
      last_read_(start_) {}

std::chrono::milliseconds HangWatch::wait(std::size_t bytes_read) {
    const Clock::time_point now = Clock::now();
    if (bytes_read != bytes_read_) {
        bytes_read_ = bytes_read;
        last_read_ = now;
    }
    const Clock::duration quiet_left = last_read_ + quiet_ - now,
                          whole_left = start_ + whole_ - now;
    // Tested first, so a run past both limits is reported as quiet. Once hang_ is set, every later
    // call returns zero.
    if (quiet_left <= Clock::duration::zero()) {
        hang_ = "wrote nothing for " + std::to_string(quiet_.count()) + " ms";
    } else if (whole_left <= Clock::duration::zero()) {
        hang_ = "still running after " + std::to_string(whole_.count()) + " ms";
    }
    if (!hang_.empty()) return std::chrono::milliseconds::zero();
    // Rounded up because callers take zero for a hang: 0.4 ms left must give 1, not 0. With limits
    // of 20000 and 120000 ms and the last read at 5000, a call at 7000 gives min(18000, 113000) =
    // 18000.
    return std::chrono::ceil<std::chrono::milliseconds>(std::min(quiet_left, whole_left));
}

std::string temporary_file() {
    std::random_device random;
    // Two draws fill the high and low halves of the number. Only a name is made here; the file is
    // left to the caller.
    const unsigned long long name = (static_cast<unsigned long long>(random()) << 32) ^ random();
    return (std::filesystem::temp_directory_path() / ("reversi-output-" + std::to_string(name)))
        .string();
}

namespace {

// The program under test as program_command() starts it, with these arguments after its name.
Run program_run(const std::string& input, const std::vector<std::string>& arguments = {}) {
    Run run;
    // Copies up to the closing null, so each Run owns its words and may change them.
    for (char* const* word = program_command().data(); *word; ++word) run.command.push_back(*word);
    run.command.insert(run.command.end(), arguments.begin(), arguments.end());
    run.input = input;
    return run;
}

// A file that cannot be opened gives an empty string.
std::string contents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream read;
    read << file.rdbuf();
    return read.str();
}

}  // namespace

ProcessResult run_program(const std::string& input, Limits limits) {
    Run run = program_run(input);
    run.limits = limits;
    return run_process(run);
}

ProcessResult run_program_with_arguments(const std::vector<std::string>& arguments,
                                         const std::string& input) {
    return run_process(program_run(input, arguments));
}

ProcessResult run_program_with_unwritable_output(const std::string& input, bool unbuffered) {
    Run run = program_run(input);
    run.unwritable_output = true;
    run.unbuffered = unbuffered;
    return run_process(run);
}

ProcessResult run_program_with_closed_output(const std::string& input, bool sigpipe_ignored,
                                             bool unbuffered) {
    Run run = program_run(input);
    run.close_output = true;
    run.sigpipe_ignored = sigpipe_ignored;
    run.unbuffered = unbuffered;
    return run_process(run);
}

ProcessResult run_program_in_dialogue(const std::string& input, const std::vector<Step>& steps) {
    Run run = program_run(input);
    run.steps = steps;
    return run_process(run);
}

ProcessResult run_program_losing_output_in_dialogue(const std::string& input,
                                                    const std::vector<Step>& steps) {
    Run run = program_run(input);
    run.steps = steps;
    run.lose_output = true;
    return run_process(run);
}

ProcessResult run_program_with_output_limit(const std::string& input, long bytes, bool unbuffered) {
    Run run = program_run(input);
    run.output_file = temporary_file();
    run.file_limit = bytes;
    run.unbuffered = unbuffered;
    ProcessResult r = run_process(run);
    // The child wrote to the file, not the pipe, so its output is fetched once run_process has
    // waited for it, and before the file is removed.
    r.out = contents(run.output_file);
    std::remove(run.output_file.c_str());
    return r;
}

ProcessResult run_program_at_clock(const std::string& input, long long seconds) {
    Run run = program_run(input);
    // Zero is a valid moment; a negative value leaves the clock alone.
    run.clock = seconds;
    return run_process(run);
}

ProcessResult run_program_on_one_core(const std::string& input) {
    Run run = program_run(input);
    run.one_core = true;
    // Three times the default silence, still multiplied by timeout_scale(); whole_ms keeps its
    // default.
    run.limits.quiet_ms = 60000;
    return run_process(run);
}

ProcessResult run_other_program(const std::string& program,
                                const std::vector<std::string>& arguments, Limits limits) {
    Run run = program_run("", arguments);
    // The program's word stands just before the arguments: with one emulator word and two
    // arguments, 4 - 2 - 1 = 1.
    run.command.at(run.command.size() - arguments.size() - 1) = program;
    run.limits = limits;
    return run_process(run);
}
