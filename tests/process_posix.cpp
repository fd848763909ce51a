#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "process.hpp"

namespace {

struct Options {
    const char* stdout_path = nullptr;
    bool close_output = false;  // before any input is written
    std::vector<Step> steps = {};
    long file_limit = 0;  // a standard output file may grow this far, no further
    bool sigpipe_ignored = false;
    bool one_core = false;    // the child may run on the first core of the parent's set alone
    bool unbuffered = false;  // standard output unbuffered (tests/unbuffered_output.cpp)
    long long clock = -1;     // where the clock stands, if it is fixed (tests/fixed_clock.cpp)
    std::vector<std::string> arguments = {};  // after the program's name
};

// The environment of a program with libraries of the tests preloaded into it: through qemu's
// variable for its guest where the program is emulated (qemu itself, a program of the build
// machine, must not load them), and with sanitizers doing without their check that their runtime
// comes first. Made in the parent, since the child must not allocate.
struct Environment {
    std::vector<std::string> words;
    std::vector<char*> pointers;

    Environment(const std::vector<std::string>& preloads, const std::vector<std::string>& set) {
        const std::string runner = program_command()[0];
        const bool emulated = runner.substr(runner.rfind('/') + 1).rfind("qemu-", 0) == 0;
        std::string preload;
        for (const std::string& p : preloads) preload += (preload.empty() ? "" : ":") + p;
        words.push_back(std::string(emulated ? "QEMU_SET_ENV=" : "") + "LD_PRELOAD=" + preload);
        words.push_back("ASAN_OPTIONS=verify_asan_link_order=0");
        words.insert(words.end(), set.begin(), set.end());
        for (char** e = environ; *e; ++e) words.push_back(*e);
        for (std::string& w : words) pointers.push_back(w.data());
        pointers.push_back(nullptr);
    }
};

ProcessResult run(const std::string& input, int timeout_ms, const Options& o) {
    const char* const stdout_path = o.stdout_path;
    const bool close_output = o.close_output, sigpipe_ignored = o.sigpipe_ignored;
    std::signal(SIGPIPE, SIG_IGN);  // the child may stop reading its input at any point
    std::vector<char*> command = program_command();
    command.pop_back();
    std::vector<std::string> arguments = o.arguments;
    for (std::string& a : arguments) command.push_back(a.data());
    command.push_back(nullptr);
    std::vector<std::string> preloads, set;
    if (o.unbuffered) preloads.push_back(REVERSI_UNBUFFERED);
    if (o.clock >= 0) {
        preloads.push_back(REVERSI_FIXED_CLOCK);
        set.push_back("REVERSI_FIXED_CLOCK=" + std::to_string(o.clock));
    }
    std::optional<Environment> preloaded;
    if (!preloads.empty()) preloaded.emplace(preloads, set);
    char** const environment = preloaded ? preloaded->pointers.data() : environ;
    int in[2], out[2], err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], 0);
        if (stdout_path) {
            const int fd = open(stdout_path, O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(fd, 1);
        } else {
            dup2(out[1], 1);
        }
        dup2(err[1], 2);
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
        std::signal(SIGPIPE, sigpipe_ignored ? SIG_IGN : SIG_DFL);
        if (o.file_limit > 0) {  // writes past the limit fail with EFBIG
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{static_cast<rlim_t>(o.file_limit),
                               static_cast<rlim_t>(o.file_limit)};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (o.one_core && !limit_affinity_to_first_core()) _exit(126);
        execvpe(command[0], command.data(), environment);
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    ProcessResult r;
    std::string pending = input;
    std::size_t written = 0;
    int to_child = in[1];
    fcntl(to_child, F_SETFL, O_NONBLOCK);   // a blocked write here could wait on a blocked reader
    std::size_t step = 0, shown_up_to = 0;  // the next step, and where its text is looked for
    if (pending.empty() && o.steps.empty()) {
        close(to_child);
        to_child = -1;
    }
    int from_out = out[0], from_err = err[0];
    if (close_output) {
        close(from_out);
        from_out = -1;
    }
    // A program that is slow, on a crowded machine, still writes; one that hangs falls silent.
    const auto quiet_limit = std::chrono::milliseconds(timeout_ms * timeout_scale());
    auto deadline = std::chrono::steady_clock::now() + quiet_limit;
    while (from_out >= 0 || from_err >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0) {
            r.timed_out = true;
            kill(pid, SIGKILL);
            break;
        }
        const int writing = written < pending.size() ? to_child : -1;
        pollfd fds[3] = {{from_out, POLLIN, 0}, {from_err, POLLIN, 0}, {writing, POLLOUT, 0}};
        if (poll(fds, 3, static_cast<int>(left)) < 0 && errno != EINTR) break;
        char buf[65536];
        for (int k = 0; k < 2; ++k) {
            int& fd = k == 0 ? from_out : from_err;
            if (fd < 0 || !(fds[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t n = read(fd, buf, sizeof buf);
            if (n <= 0) {
                close(fd);
                fd = -1;
                continue;
            }
            (k == 0 ? r.out : r.err).append(buf, static_cast<std::size_t>(n));
            deadline = std::chrono::steady_clock::now() + quiet_limit;
            while (k == 0 && fd >= 0 && step < o.steps.size()) {
                const std::size_t at = r.out.find(o.steps[step].shown, shown_up_to);
                if (at == std::string::npos) break;
                shown_up_to = at + o.steps[step].shown.size();
                if (o.steps[step].close_output) {
                    close(fd);  // the reader goes away, and then the answer comes
                    fd = -1;
                }
                pending += o.steps[step++].answer;
            }
        }
        if (writing >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
            const ssize_t n = write(to_child, pending.data() + written, pending.size() - written);
            if (n > 0) written += static_cast<std::size_t>(n);
            const bool more_later = step < o.steps.size() && from_out >= 0;
            if ((n < 0 && errno != EAGAIN) || (written == pending.size() && !more_later)) {
                close(to_child);
                to_child = -1;
            }
        }
    }
    if (to_child >= 0) close(to_child);
    if (from_out >= 0) close(from_out);
    if (from_err >= 0) close(from_err);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) r.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
    return r;
}

}  // namespace

ProcessResult run_program(const std::string& input, int timeout_ms) {
    return run(input, timeout_ms, {});
}

ProcessResult run_program_with_arguments(const std::vector<std::string>& arguments,
                                         const std::string& input) {
    return run(input, 20000, {.arguments = arguments});
}

ProcessResult run_program_with_unwritable_output(const std::string& input, bool unbuffered) {
    return run(input, 20000, {.stdout_path = "/dev/full", .unbuffered = unbuffered});
}

ProcessResult run_program_with_closed_output(const std::string& input, bool sigpipe_ignored,
                                             bool unbuffered) {
    return run(
        input, 20000,
        {.close_output = true, .sigpipe_ignored = sigpipe_ignored, .unbuffered = unbuffered});
}

ProcessResult run_program_in_dialogue(const std::string& input, const std::vector<Step>& steps) {
    return run(input, 20000, {.steps = steps});
}

ProcessResult run_program_with_output_limit(const std::string& input, long bytes, bool unbuffered) {
    char path[] = "/tmp/reversi-output-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return {};
    close(fd);
    ProcessResult r =
        run(input, 20000, {.stdout_path = path, .file_limit = bytes, .unbuffered = unbuffered});
    std::ifstream file(path);
    std::stringstream written;
    written << file.rdbuf();
    r.out = written.str();
    std::remove(path);
    return r;
}

ProcessResult run_program_at_clock(const std::string& input, long long seconds) {
    return run(input, 20000, {.clock = seconds});
}

ProcessResult run_program_on_one_core(const std::string& input) {
    return run(input, 60000, {.one_core = true});
}

namespace {
cpu_set_t saved_affinity;
}

int affinity_cores() {
    cpu_set_t set;
    return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 0;
}

bool limit_affinity_to_first_core() {
    if (sched_getaffinity(0, sizeof saved_affinity, &saved_affinity) != 0) return false;
    int first = 0;
    while (!CPU_ISSET(first, &saved_affinity)) ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    return sched_setaffinity(0, sizeof one, &one) == 0;
}

bool restore_affinity() {
    return sched_setaffinity(0, sizeof saved_affinity, &saved_affinity) == 0;
}

const char* null_device() {
    return "/dev/null";
}

std::string input_as_read(const std::string& input) {
    return input;
}
